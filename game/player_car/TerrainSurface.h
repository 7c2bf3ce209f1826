#pragma once
// The splat-map weights of the active terrain under a point.

#include <vector>

#include "engine/math/mathf.h"

class TerrainSurface {
public:
    /// One weight per splat layer of the cell under `worldPos`; empty when there is no terrain
    /// or it has no splat map. Points off the terrain read its nearest edge cell.
    static std::vector<float> GetTextureMix(const engine::Vec3& worldPos);
};
