#pragma once
// The colours each environment paints its course with, and the plain materials the builder
// draws with (the meshes carry vertex colours, so one white material serves many props).

#include <memory>

#include "content/levels/course_table.h"
#include "engine/render/material.h"

namespace content {

struct Palette {
    engine::Vec4 layers[4];  // terrain: grass, sand, mud, asphalt
    engine::Vec4 road, mudRoad, markings, fence, kerb;
    engine::Vec4 buildings[3];
    engine::Vec4 windows;  // lit windows and lamp heads (emissive)
    engine::Vec4 rock, foliage, trunk;
};

const Palette& palette_of(Environment environment);

/// A matt lit material of `color`.
std::shared_ptr<engine::Material> surface_material(const engine::Vec4& color);
/// A material that glows `color` whatever the light.
std::shared_ptr<engine::Material> glowing_material(const engine::Vec4& color);

}  // namespace content
