/*
 * Stores the height grid and splat map as flat arrays and interpolates between height samples. The
 * setters check the counts before touching any state, so a rejected call leaves the old grid or
 * map and the version as they were. Height and normal queries scale a position to grid units, pick
 * a cell and then one of its two triangles, reading the corners through sample().
 */
#include "engine/physics/terrain_data.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

void TerrainData::set_size(const Vec3& size) {
    // The floor keeps every extent positive, since height_at and normal_at divide by the x and z
    // sizes.
    size_ = glm::max(size, Vec3(1e-3f));
    ++version_;
}

void TerrainData::set_heights(int samples_x, int samples_z, std::vector<float> normalized) {
    // Negative counts become 0 before the cast, which would otherwise wrap them to huge unsigned
    // values.
    const auto expected = static_cast<std::size_t>(std::max(samples_x, 0)) *
                          static_cast<std::size_t>(std::max(samples_z, 0));
    if (samples_x < 2 || samples_z < 2 || normalized.size() != expected) {
        log::error(cat("terrain heights: need at least 2 x 2 samples and one value each, got ",
                       samples_x, " x ", samples_z, " and ", normalized.size(), " values"));
        return;
    }
    samples_x_ = samples_x;
    samples_z_ = samples_z;
    heights_ = std::move(normalized);
    ++version_;
}

float TerrainData::sample(int x, int z) const {
    // Must come before the clamps: without a grid their upper bound would be -1, below the lower
    // one.
    if (heights_.empty()) return 0;
    x = std::clamp(x, 0, samples_x_ - 1);
    z = std::clamp(z, 0, samples_z_ - 1);
    return heights_[static_cast<std::size_t>(z) * static_cast<std::size_t>(samples_x_) +
                    static_cast<std::size_t>(x)] *
           size_.y;
}

// The same two triangles per cell as the heightfield collider: split along the diagonal from
// (x, z) to (x + 1, z + 1).
float TerrainData::height_at(float x, float z) const {
    if (heights_.empty()) return 0;
    // Position in grid units: with 5 samples over 100 m, x 30 gives 1.2, so cell 1 and fraction
    // 0.2.
    const float gx = std::clamp(x / size_.x, 0.0f, 1.0f) * static_cast<float>(samples_x_ - 1);
    const float gz = std::clamp(z / size_.z, 0.0f, 1.0f) * static_cast<float>(samples_z_ - 1);
    // At the far edge gx equals samples_x_ - 1, which has no next sample; the last cell is used
    // instead, with fraction 1.
    const int cx = std::min(static_cast<int>(gx), samples_x_ - 2);
    const int cz = std::min(static_cast<int>(gz), samples_z_ - 2);
    const float fx = gx - static_cast<float>(cx);
    const float fz = gz - static_cast<float>(cz);
    const float h00 = sample(cx, cz), h10 = sample(cx + 1, cz);
    const float h01 = sample(cx, cz + 1), h11 = sample(cx + 1, cz + 1);
    // With h00 0, h01 2, h11 4, fx 0.25 and fz 0.5 this gives 0 + 1 + 0.5 = 1.5. On the diagonal
    // both formulas agree, so the surface has no step there.
    if (fz > fx) return h00 + fz * (h01 - h00) + fx * (h11 - h01);
    return h00 + fx * (h10 - h00) + fz * (h11 - h10);
}

Vec3 TerrainData::normal_at(float x, float z) const {
    if (heights_.empty()) return Vec3(0, 1, 0);
    // Metres between neighbouring samples, which turn height differences into slopes.
    const float dx = size_.x / static_cast<float>(samples_x_ - 1);
    const float dz = size_.z / static_cast<float>(samples_z_ - 1);
    const float gx = std::clamp(x / size_.x, 0.0f, 1.0f) * static_cast<float>(samples_x_ - 1);
    const float gz = std::clamp(z / size_.z, 0.0f, 1.0f) * static_cast<float>(samples_z_ - 1);
    const int cx = std::min(static_cast<int>(gx), samples_x_ - 2);
    const int cz = std::min(static_cast<int>(gz), samples_z_ - 2);
    const float h00 = sample(cx, cz), h10 = sample(cx + 1, cz);
    const float h01 = sample(cx, cz + 1), h11 = sample(cx + 1, cz + 1);
    float sx = 0, sz = 0;  // slopes along x and z in this triangle
    // Must choose the same triangle as height_at, or the normal would not match the surface under
    // the point.
    if (gz - static_cast<float>(cz) > gx - static_cast<float>(cx)) {
        sx = (h11 - h01) / dx;
        sz = (h01 - h00) / dz;
    } else {
        sx = (h10 - h00) / dx;
        sz = (h11 - h10) / dz;
    }
    // A surface rising along x tilts its normal back towards -x, hence the minus signs; flat
    // ground gives (0, 1, 0).
    return math::normalize(Vec3(-sx, 1, -sz));
}

void TerrainData::set_alphamaps(int width, int height, int layers, std::vector<float> weights) {
    const auto expected = static_cast<std::size_t>(std::max(width, 0)) *
                          static_cast<std::size_t>(std::max(height, 0)) *
                          static_cast<std::size_t>(std::max(layers, 0));
    if (width < 1 || height < 1 || layers < 1 || weights.size() != expected) {
        log::error(cat("terrain splat map: need width x height x layers values, got ", width, " x ",
                       height, " x ", layers, " and ", weights.size(), " values"));
        return;
    }
    alphamap_width_ = width;
    alphamap_height_ = height;
    alphamap_layers_ = layers;
    alphamaps_ = std::move(weights);
    ++version_;
}

float TerrainData::alphamap(int x, int y, int layer) const {
    // Without a splat map the dimensions are 0, so every index is rejected before the empty array
    // is read.
    if (x < 0 || y < 0 || layer < 0 || x >= alphamap_width_ || y >= alphamap_height_ ||
        layer >= alphamap_layers_)
        return 0;
    const std::size_t cell =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(alphamap_width_) +
        static_cast<std::size_t>(x);
    // A cell's layers lie side by side: at width 4 with 3 layers, cell (1, 2) is number 9 and its
    // layer 1 sits at index 28.
    return alphamaps_[cell * static_cast<std::size_t>(alphamap_layers_) +
                      static_cast<std::size_t>(layer)];
}

std::vector<float> TerrainData::alphamap_cell(int x, int y) const {
    if (alphamaps_.empty()) return {};
    // Clamping here means a cell off the map yields the nearest edge cell's weights, not the zeros
    // alphamap() would return.
    x = std::clamp(x, 0, alphamap_width_ - 1);
    y = std::clamp(y, 0, alphamap_height_ - 1);
    std::vector<float> out(static_cast<std::size_t>(alphamap_layers_));
    for (int l = 0; l < alphamap_layers_; ++l) out[static_cast<std::size_t>(l)] = alphamap(x, y, l);
    return out;
}

}  // namespace engine
