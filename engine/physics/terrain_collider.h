#pragma once
// The heightfield of a terrain. It uses its own `data` when set, otherwise the data of the
// Terrain component on the same node; it sits at the node's position (never rotated or
// scaled). Static only.

#include <memory>

#include "engine/physics/collider.h"

namespace engine {

struct TerrainData;

class TerrainCollider : public Collider {
public:
    TerrainCollider() = default;

    /// Overrides the node's Terrain data when set.
    void set_data(std::shared_ptr<TerrainData> data);
    /// The data the heightfield is built from (own or the Terrain's), or null.
    std::shared_ptr<TerrainData> data() const;

    ColliderShape shape() const override;

private:
    std::shared_ptr<TerrainData> data_;
};

}  // namespace engine
