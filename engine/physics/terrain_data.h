#pragma once
// Terrain data: a grid of height samples and a splat map of layer weights. Pure data, shared
// by the terrain component, its collider (which rebuilds when the version changes) and the
// game (which reads the splat weights under a wheel).
//
// Heights are stored normalised 0..1 and scaled by size().y. Sample (x, z) lies at
// (x * size.x / (samples_x - 1), h, z * size.z / (samples_z - 1)) from the terrain's origin.
// Each grid cell is split into two triangles along the diagonal from (x, z) to (x + 1, z + 1).

#include <cstdint>
#include <vector>

#include "engine/math/mathf.h"

namespace engine {

struct TerrainData {
public:
    /// Width (x), height range (y) and length (z) in metres.
    const Vec3& size() const { return size_; }
    void set_size(const Vec3& size);

    /// Replaces the height grid; `normalized` holds samples_x * samples_z values, row by row
    /// along x (index z * samples_x + x). Needs at least 2 x 2 samples.
    void set_heights(int samples_x, int samples_z, std::vector<float> normalized);
    int samples_x() const { return samples_x_; }
    int samples_z() const { return samples_z_; }
    /// Normalised heights, as set.
    const std::vector<float>& heights() const { return heights_; }
    /// Height in metres of one sample (clamped to the grid).
    float sample(int x, int z) const;
    /// Height in metres at a point given in metres from the terrain's origin, on the same two
    /// triangles per cell as the collider (clamped to the grid).
    float height_at(float x, float z) const;
    /// Unit normal at the same point.
    Vec3 normal_at(float x, float z) const;

    /// Replaces the splat map: `weights` holds width * height * layers values, cell by cell
    /// along x (index (y * width + x) * layers + layer).
    void set_alphamaps(int width, int height, int layers, std::vector<float> weights);
    int alphamap_width() const { return alphamap_width_; }
    int alphamap_height() const { return alphamap_height_; }
    int alphamap_layers() const { return alphamap_layers_; }
    /// Weight of one layer in one cell (0 outside the map).
    float alphamap(int x, int y, int layer) const;
    /// Every layer's weight in one cell (clamped to the map); empty without a splat map.
    std::vector<float> alphamap_cell(int x, int y) const;

    /// Raised by every change.
    std::uint64_t version() const { return version_; }

private:
    Vec3 size_{100, 50, 100};
    int samples_x_ = 0;
    int samples_z_ = 0;
    std::vector<float> heights_;
    int alphamap_width_ = 0;
    int alphamap_height_ = 0;
    int alphamap_layers_ = 0;
    std::vector<float> alphamaps_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
