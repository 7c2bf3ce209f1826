/*
 * Describes a heightfield as a collider shape, looking its data up afresh on each shape() call.
 */
#include "engine/physics/terrain_collider.h"

#include "engine/core/node.h"
#include "engine/physics/terrain.h"

namespace engine {

void TerrainCollider::set_data(std::shared_ptr<TerrainData> data) {
    data_ = std::move(data);
    // Comes after the assignment, so a shape built from here on sees the new data.
    shape_changed();
}

std::shared_ptr<TerrainData> TerrainCollider::data() const {
    if (data_) return data_;
    const Terrain* terrain = node().get_component<Terrain>();
    return terrain ? terrain->data : nullptr;
}

ColliderShape TerrainCollider::shape() const {
    ColliderShape d;
    d.kind = ColliderShape::Kind::Terrain;
    d.terrain = data();
    return d;
}

}  // namespace engine
