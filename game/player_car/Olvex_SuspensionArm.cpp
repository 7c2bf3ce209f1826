#include "game/player_car/Olvex_SuspensionArm.h"

float Olvex_SuspensionArm::SuspensionHeight() const {
    const engine::WheelCollider* w = wheelcollider.get();
    if (!w) return 0;
    engine::Vec3 p;
    engine::Quat q;
    w->get_world_pose(p, q);
    return w->node().transform().inverse_transform_point(p).y;
}

float Olvex_SuspensionArm::Angle() const {
    return (SuspensionHeight() - totalSuspensionDistance) * angleFactor - offsetAngle;
}

void Olvex_SuspensionArm::on_first_frame() {
    orgRot = node().transform().local_euler_angles();
    totalSuspensionDistance = SuspensionHeight();
}

void Olvex_SuspensionArm::on_frame() {
    if (!wheelcollider) return;
    engine::Transform& t = node().transform();
    t.set_local_euler_angles(orgRot);
    const engine::Vec3 a = axis == Axis::X   ? engine::Vec3(1, 0, 0)
                           : axis == Axis::Y ? engine::Vec3(0, 1, 0)
                                             : engine::Vec3(0, 0, 1);
    t.set_local_rotation(t.local_rotation() * engine::math::angle_axis(Angle(), a));
}
