#pragma once
// Tints the HUD images from three sliders (red, green, blue), each image keeping its own alpha.
// With no images it switches itself off.

#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"

class Olvex_DashboardColors : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> huds;
    engine::Vec4 hudColor{1, 1, 1, 1};
    engine::Ref<engine::Slider> hudColor_R, hudColor_G, hudColor_B;

    void on_wake() override;
    void on_frame() override;

private:
    bool Sliders() const { return hudColor_R && hudColor_G && hudColor_B; }
};
