#pragma once
// The intro camera's glide: while on, it closes a fixed share of the way to its target point's
// local pose every frame (so it slows as it nears and never quite arrives), looking at a point
// when it has one. Switched on, it shows the level's own intro objects and plays its sound;
// switched off, it jumps back to where it started.

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"

class SmoothMovement : public engine::Component {
public:
    engine::Ref<engine::Node> TargetPoint;
    engine::Ref<engine::Node> lookAtPoint;
    /// Entry n-1 is shown for level n.
    std::vector<engine::Ref<engine::Node>> levels;
    float speed = 1.5f;
    int positionIndex = 0;  // not used
    engine::Ref<engine::Node> hideImage;
    engine::Ref<engine::AudioSource> audio;
    engine::Vec3 pos{0, 0, 0};
    bool IsAnim = false;

    void ShowHideImage();

    void on_switch_on() override;
    void on_frame() override;
    void on_switch_off() override;

    ENGINE_METHODS(SmoothMovement, ShowHideImage)
};
