#pragma once
// A terrain placed at its node's position (terrains are never rotated or scaled). The last
// terrain switched on is the active one.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/terrain_data.h"

namespace engine {

class Terrain : public Component {
public:
    Terrain() = default;
    explicit Terrain(std::shared_ptr<TerrainData> d) : data(std::move(d)) {}

    std::shared_ptr<TerrainData> data;

    /// The active terrain, or null.
    static Terrain* active();
    /// The terrain's corner (its node's world position).
    Vec3 position() const;
    /// World height of the ground under a world point (the terrain's own height when there is
    /// no data).
    float sample_height(const Vec3& world) const;
    /// The splat-map cell under a world point: x over the width times the map width, z over the
    /// length times the map height, truncated and clamped to the map. False without data or a
    /// splat map.
    bool alphamap_cell_at(const Vec3& world, int& x, int& y) const;
    /// Every layer's weight in that cell; empty without data or a splat map.
    std::vector<float> splat_weights(const Vec3& world) const;

    void on_switch_on() override;
    void on_switch_off() override;
};

}  // namespace engine
