#pragma once
// Ground pieces the scenes are laid with: flat slabs with a ground material, and terrains with a
// splat map whose layers are the game's grounds (grass, sand, mud, asphalt).

#include <functional>
#include <memory>
#include <string>

#include "engine/core/scene.h"

namespace engine {
class TerrainData;
}

namespace content {

/// A flat slab whose top is at `top` (a box collider with the ground's physic material and a
/// matching mesh), centred on `center` in x and z.
engine::Node& slab(const std::string& name, const engine::Vec3& center, const engine::Vec2& size,
                   const char* ground, const engine::Vec4& color, float top = 0,
                   float thickness = 1);

/// Heights in metres and splat weights of a terrain, by world x and z relative to its corner.
struct TerrainShape {
    std::function<float(float x, float z)> height;
    /// Weights of the four layers (grass, sand, mud, asphalt); they need not sum to 1.
    std::function<engine::Vec4(float x, float z)> splat;
};

/// A terrain with its collider and mesh, its corner at `corner`, `size` metres (x, max height,
/// z), sampled every `step` metres.
engine::Node& terrain(const std::string& name, const engine::Vec3& corner, const engine::Vec3& size,
                      float step, const TerrainShape& shape);

}  // namespace content
