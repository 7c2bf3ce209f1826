#include "game/player_car/Olvex_SuspensionArm.h"

float Olvex_SuspensionArm::SuspensionHeight() const {
    const engine::WheelCollider* w = wheelcollider.get();
    if (!w) return 0;
    return w->node().transform().inverse_transform_point(w->world_position()).y;
}

float Olvex_SuspensionArm::Angle() const {
    return (SuspensionHeight() - totalSuspensionDistance) * angleFactor - offsetAngle;
}

void Olvex_SuspensionArm::on_first_frame() {
    orgRot = node().transform().local_euler_angles();
    totalSuspensionDistance = SuspensionHeight();
}

const engine::Quat& Olvex_SuspensionArm::RestRotation() {
    if (!restKnown_ || restAngles_ != orgRot) {
        // Normalised as the transform keeps a rotation it is given.
        restRotation_ = glm::normalize(engine::math::euler(orgRot));
        restAngles_ = orgRot;
        restKnown_ = true;
    }
    return restRotation_;
}

// The arm turns from its rest rotation by the wheel's travel, set in one write: the wheel is no
// child of the arm, so its height does not depend on the arm's rotation.
void Olvex_SuspensionArm::on_frame() {
    if (!wheelcollider) return;
    const engine::Vec3 a = axis == Axis::X   ? engine::Vec3(1, 0, 0)
                           : axis == Axis::Y ? engine::Vec3(0, 1, 0)
                                             : engine::Vec3(0, 0, 1);
    // The axis is a unit axis already: the turn is built from it as it stands.
    node().transform().set_local_rotation(RestRotation() *
                                          glm::angleAxis(Angle() * engine::math::kDeg2Rad, a));
}
