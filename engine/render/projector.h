#pragma once
// Projects its material's texture along the node's +Z onto the surfaces in front of it: blob
// shadows under cars (ShaderKind::Multiply, dark in the middle, white at the edges) and light
// pools (ShaderKind::Additive). Only surfaces facing the projector receive it; layers in
// `ignore_layers` (the car itself) receive nothing. The texture is clamped at its edges.

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/math/mathf.h"
#include "engine/render/material.h"

namespace engine {

class Renderer;

class Projector final : public Component {
public:
    float near_clip = 0.1f;
    float far_clip = 100.0f;
    /// Vertical field of view in degrees (perspective).
    float field_of_view = 60.0f;
    float aspect_ratio = 1.0f;
    bool orthographic = false;
    /// Half the height of the projected square when orthographic.
    float orthographic_size = 10.0f;
    std::shared_ptr<Material> material;
    /// Layers that receive nothing: bit n for layer n.
    std::uint32_t ignore_layers = 0;

    /// World space to the projector's clip space.
    Mat4 view_projection() const;

    void on_switch_on() override;
    void on_switch_off() override;

private:
    Renderer* renderer_ = nullptr;
};

}  // namespace engine
