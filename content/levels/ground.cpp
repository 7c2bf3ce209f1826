/*
 * Builds ground pieces as scene nodes carrying collider, mesh and material. slab makes one box;
 * terrain samples the caller's height and splat functions once on a grid and feeds the same
 * samples to the terrain data and to the drawn chunks, which keeps what is seen in line with the
 * stored heights. Positions handed to the TerrainShape functions are relative to the terrain's
 * corner.
 */
#include "content/levels/ground.h"

#include <algorithm>

#include "content/assets/car_assets.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/terrain.h"
#include "engine/physics/terrain_collider.h"
#include "engine/physics/terrain_data.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace content {

using engine::Vec3;
using engine::Vec4;

namespace {

std::shared_ptr<engine::Material> ground_material(const Vec4& color) {
    auto m = std::make_shared<engine::Material>(engine::ShaderKind::Opaque);
    m->color = color;
    m->smoothness = 0.05f;
    return m;
}

constexpr int kChunkCells = 24;  // terrain cells per drawn chunk side

// Splat layer colours, blended into the terrain's vertex colours.
const Vec4 kLayerColors[4] = {{0.32f, 0.52f, 0.22f, 1},
                              {0.82f, 0.70f, 0.46f, 1},
                              {0.36f, 0.26f, 0.16f, 1},
                              {0.28f, 0.28f, 0.30f, 1}};

}  // namespace

engine::Node& slab(const std::string& name, const Vec3& center, const engine::Vec2& size,
                   const char* ground_name, const Vec4& color, float top, float thickness) {
    engine::Node& n = engine::create_node(name);
    // center.y is not used: the box hangs half its thickness below top, so top 0 and thickness 1
    // put its middle at y -0.5.
    n.transform().set_position({center.x, top - thickness * 0.5f, center.z});
    const Vec3 extent{size.x, thickness, size.y};
    auto& box = n.add_component<engine::BoxCollider>(extent);
    box.set_material(ground(ground_name));
    n.add_component<engine::MeshFilter>(engine::mesh_builders::box(extent));
    n.add_component<engine::MeshRenderer>(ground_material(color));
    return n;
}

engine::Node& terrain(const std::string& name, const Vec3& corner, const Vec3& size, float step,
                      const TerrainShape& shape) {
    // At least 2 samples a side, so the divisions by nx - 1 and nz - 1 below never hit zero. The
    // samples are spread over the full size, so the real spacing can exceed step: 100 m at step 30
    // gives 4 samples 33.3 m apart.
    const int nx = std::max(2, static_cast<int>(size.x / step) + 1);
    const int nz = std::max(2, static_cast<int>(size.z / step) + 1);
    std::vector<float> normalized(static_cast<std::size_t>(nx * nz));
    engine::mesh_builders::HeightGrid grid;
    grid.columns = nx;
    grid.rows = nz;
    grid.heights.resize(normalized.size());
    std::vector<float> weights;
    weights.reserve(normalized.size() * 4);
    std::vector<Vec4> colors(normalized.size());
    for (int z = 0; z < nz; ++z) {
        for (int x = 0; x < nx; ++x) {
            const float wx = size.x * static_cast<float>(x) / static_cast<float>(nx - 1);
            const float wz = size.z * static_cast<float>(z) / static_cast<float>(nz - 1);
            // Held within 0..size.y because the heights are passed on as fractions of size.y; a
            // flat terrain with size.y 0 gets 0.
            const float h = std::clamp(shape.height(wx, wz), 0.0f, size.y);
            const auto i = static_cast<std::size_t>(z * nx + x);
            normalized[i] = size.y > 0 ? h / size.y : 0;
            grid.heights[i] = normalized[i];
            Vec4 w = shape.splat(wx, wz);
            const float sum = w.x + w.y + w.z + w.w;
            // Scaled only when the sum is positive, which avoids dividing by zero; weights 1, 1,
            // 0, 0 become 0.5, 0.5, 0, 0.
            if (sum > 0) w /= sum;
            weights.insert(weights.end(), {w.x, w.y, w.z, w.w});
            colors[i] = kLayerColors[0] * w.x + kLayerColors[1] * w.y + kLayerColors[2] * w.z +
                        kLayerColors[3] * w.w;
            colors[i].a = 1;
        }
    }
    auto data = std::make_shared<engine::TerrainData>();
    data->set_size(size);
    data->set_heights(nx, nz, normalized);
    data->set_alphamaps(nx, nz, 4, std::move(weights));

    engine::Node& n = engine::create_node(name);
    n.transform().set_position(corner);
    n.add_component<engine::Terrain>(data);
    auto& collider = n.add_component<engine::TerrainCollider>();
    collider.set_material(ground(kTerrainGround));

    // Drawn in chunks, so the parts out of view are culled instead of shaded every frame.
    auto material = ground_material(Vec4(1));
    for (int r = 0; r < nz - 1; r += kChunkCells) {
        for (int c = 0; c < nx - 1; c += kChunkCells) {
            // Regions count samples, one more than cells, so neighbours share their border samples
            // and leave no gap. With nx 60 there are 59 cells, and chunks start at 0, 24 and 48
            // with 25, 25 and 12 columns.
            const engine::mesh_builders::GridRegion region{
                c, r, std::min(kChunkCells, nx - 1 - c) + 1, std::min(kChunkCells, nz - 1 - r) + 1};
            auto mesh = engine::mesh_builders::heightfield(grid, size, region);
            std::vector<Vec4> tint;
            for (int z = r; z < r + region.rows; ++z)
                for (int x = c; x < c + region.columns; ++x)
                    tint.push_back(colors[static_cast<std::size_t>(z * nx + x)]);
            // The tints run row by row like the grid, and are set only when the mesh has exactly
            // one vertex per sample.
            if (mesh->vertex_count() == static_cast<int>(tint.size())) mesh->set_colors(tint);
            engine::Node& chunk = engine::create_node(name + " Chunk", &n);
            chunk.add_component<engine::MeshFilter>(mesh);
            chunk.add_component<engine::MeshRenderer>(material);
        }
    }
    return n;
}

}  // namespace content
