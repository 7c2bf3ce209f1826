/*
 * Glides a camera towards a view picked once, at switch-on, from the garage controller's panel
 * flags. While IsAnim is set, on_frame closes part of the remaining gap in position and rotation,
 * and on_switch_off restores the saved position.
 */
#include "game/garage/CameraLerp.h"

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/garage/GarageCode.h"

namespace {

// A list too short for the view gives null, which leaves IsAnim false and the camera still.
engine::Ref<engine::Node> view(const std::vector<engine::Ref<engine::Node>>& points, int i) {
    return i < static_cast<int>(points.size()) ? points[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

void CameraLerp::on_switch_on() {
    pos = transform().position();
    // With no garage controller there is no panel to frame: the camera stays where it is.
    const GarageCode* garage = GarageCode::Instance.get();
    if (!garage) return;
    // The order matters if several flags are up: wheels win over paint, and paint over tuning.
    if (garage->IsWheelPanel)
        TargetPoint = view(CurrentPoint, 0);
    else if (garage->IsPaintPanel)
        TargetPoint = view(CurrentPoint, 1);
    else if (garage->isModificationPanel)
        TargetPoint = view(CurrentPoint, 2);
    IsAnim = TargetPoint.get() != nullptr;
}

void CameraLerp::on_frame() {
    if (!IsAnim) return;
    engine::Node* target = TargetPoint.get();
    if (!target) return;
    // At 60 frames a second t is about 0.025, so a frame closes 2.5% of the remaining gap and the
    // glide slows as it nears the view.
    const float t = static_cast<float>(engine::Time::delta()) * 1.5f;
    engine::Transform& self = transform();
    self.set_position(engine::math::lerp(self.position(), target->transform().position(), t));
    self.set_rotation(engine::math::slerp(self.rotation(), target->transform().rotation(), t));
}

void CameraLerp::on_switch_off() {
    IsAnim = false;
    transform().set_position(pos);
}
