/*
 * Turns a world position into a cell of the active terrain's alphamap and returns that cell's
 * layer weights.
 */
#include "game/player_car/TerrainSurface.h"

#include <algorithm>

#include "engine/physics/terrain.h"
#include "engine/physics/terrain_data.h"

std::vector<float> TerrainSurface::GetTextureMix(const engine::Vec3& worldPos) {
    const engine::Terrain* terrain = engine::Terrain::active();
    if (!terrain || !terrain->data) return {};
    const engine::TerrainData& data = *terrain->data;
    const int w = data.alphamap_width(), h = data.alphamap_height();
    if (w <= 0 || h <= 0 || data.alphamap_layers() <= 0) return {};
    const engine::Vec3 rel = worldPos - terrain->position();
    const engine::Vec3 size = data.size();
    // Both sizes are divisors below, so a flat or unset extent gives an empty mix.
    if (size.x <= 0 || size.z <= 0) return {};
    // Cells are truncated; a point off the map reads the nearest edge cell.
    const int x = std::clamp(static_cast<int>(rel.x / size.x * static_cast<float>(w)), 0, w - 1);
    // The map's second axis runs along world z: with h = 512 and size.z = 1000, rel.z = 250 gives
    // row 128, and rel.z = -20 clamps to 0.
    const int y = std::clamp(static_cast<int>(rel.z / size.z * static_cast<float>(h)), 0, h - 1);
    return data.alphamap_cell(x, y);
}
