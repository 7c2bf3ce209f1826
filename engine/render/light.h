#pragma once
// A light on a node: directional lights shine along the node's +Z everywhere; point lights
// from the node's position out to `range`; spot lights from it along +Z within `spot_angle`.
// Each object takes its most important lights, some per pixel and the rest per vertex (see
// QualityLevel::pixel_light_count); a light reaches only the layers in its culling mask.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/mathf.h"

namespace engine {

class Renderer;

enum class LightType { Directional, Point, Spot };

/// How a light is drawn on the surfaces it reaches.
enum class LightRenderMode {
    Auto,         ///< per pixel while the quality level has pixel lights to spare
    ForcePixel,   ///< always per pixel (within the object's limit)
    ForceVertex,  ///< always per vertex (cheap: car lamps)
};

class Light final : public Component {
public:
    LightType type = LightType::Directional;
    Vec4 color{1, 1, 1, 1};
    float intensity = 1.0f;
    /// Metres; point and spot lights only.
    float range = 10.0f;
    /// The whole cone angle in degrees; spot lights only.
    float spot_angle = 30.0f;
    LightRenderMode render_mode = LightRenderMode::Auto;
    /// Layers lit: bit n lights layer n. An empty mask lights nothing.
    std::uint32_t culling_mask = 0xffffffffu;
    /// Kept for the scene's sake; shadows come from blob projectors.
    bool shadows = false;

    void on_switch_on() override;
    void on_switch_off() override;

private:
    Renderer* renderer_ = nullptr;
};

}  // namespace engine
