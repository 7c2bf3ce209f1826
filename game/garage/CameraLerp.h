#pragma once
// The garage's close-up camera: each time it is switched on it glides towards the view of the
// sub-panel opened last (wheels, paint, tuning); switched off it jumps back to where it was
// switched on, keeping the glided rotation.

#include <vector>

#include "engine/core/scene.h"

class CameraLerp : public engine::Component {
public:
    /// The view it glides to.
    engine::Ref<engine::Node> TargetPoint;
    /// The views of the wheels, paint and tuning panels.
    std::vector<engine::Ref<engine::Node>> CurrentPoint;
    /// Where it was switched on.
    engine::Vec3 pos{0, 0, 0};
    /// Gliding.
    bool IsAnim = false;

    void on_switch_on() override;
    void on_frame() override;
    void on_switch_off() override;
};
