#pragma once
// A screen anchor that remembers where it stands on screen each time it is switched on.

#include <array>

#include "engine/core/scene.h"
#include "engine/render/camera.h"

class anchorpositionFollow : public engine::Component {
public:
    engine::Ref<engine::Node> Player;
    float x = 0;
    float Delay = 0;
    engine::Ref<engine::Camera> mainCamera;

    engine::Vec3 ScreenPosition() const { return screen_; }

    void on_switch_on() override;

private:
    std::array<float, 7> a_{};
    std::array<float, 7> b_{};
    engine::Vec3 screen_{0, 0, 0};
};
