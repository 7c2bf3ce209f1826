// The ground of a course: the terrain around the road (relief away from it, flat under it, a
// splat map of the game's four grounds), the road ribbon in pieces with its physic material and
// markings, the fences tagged "border" and the "sidewall" kerbs on the bends.

#include <algorithm>
#include <cmath>

#include "content/assets/car_assets.h"
#include "content/levels/course_builder.h"
#include "content/levels/course_line.h"
#include "content/levels/course_materials.h"
#include "content/levels/mesh_batch.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/terrain.h"
#include "engine/physics/terrain_collider.h"
#include "engine/physics/terrain_data.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/Tags.h"

namespace content {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr float kTerrainMargin = 170;  // metres of land beyond the road's extent
constexpr float kTerrainDepth = 3;     // the terrain's corner lies this far below the road
constexpr float kUnderRoad = 0.25f;    // the land under the road sits below its surface
constexpr float kReliefRamp = 45;      // metres over which the land rises away from the verge
constexpr int kChunkSamples = 32;      // drawn terrain samples per chunk side
constexpr int kRoadPiece = 60;         // centre-line samples per road piece
constexpr int kFencePiece = 25;        // centre-line samples per fence piece
constexpr int kFencePiecesDrawn = 4;   // fence pieces (each side) per drawn mesh
constexpr int kGroundQueue = 2010;     // the land is drawn after the opaque things on it
constexpr float kLandDetail = 300;     // metres from a chunk where its coarse version takes over

float smooth01(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// The land's shape away from the road, 0..1 times the relief.
float relief_shape(Environment env, float x, float z) {
    switch (env) {
        case Environment::Desert: {
            // Long dunes across the wind, their crests wandering.
            const float crest = std::sin(x * 0.021f + 2.2f * std::sin(z * 0.009f));
            const float swell = 0.6f + 0.4f * std::sin(z * 0.027f + x * 0.006f);
            return std::clamp(0.5f + 0.5f * crest, 0.0f, 1.0f) * swell;
        }
        case Environment::CityDay: return 0.5f + 0.5f * std::sin(x * 0.012f) * std::cos(z * 0.015f);
        case Environment::CityNight: return 0.25f + 0.25f * std::sin(x * 0.02f + z * 0.01f);
    }
    return 0;
}

int splat_of(const char* ground) {
    const std::string g = ground ? ground : "";
    if (g == kSand) return kSplatSand;
    if (g == kMud) return kSplatMud;
    if (g == kGrass) return kSplatGrass;
    return kSplatAsphalt;
}

struct Land {
    const CourseTable& table;
    const CourseLine& line;
    float half_road() const { return table.roadWidth * 0.5f; }

    // Height above the terrain's corner, and the splat layer, at world (x, z).
    float height(float x, float z, float d) const {
        const float flat = kTerrainDepth - kUnderRoad;
        const float t = smooth01((d - half_road() - 4) / kReliefRamp);
        return flat + t * table.relief * relief_shape(table.environment, x, z);
    }
    Vec4 splat(float x, float z, float d) const {
        Vec4 w{0};
        int layer = table.environment == Environment::Desert ? kSplatSand : kSplatGrass;
        if (d < half_road() + 1) {
            layer = splat_of(table.roadGround);
        } else if (d < half_road() + 7) {
            layer = splat_of(table.vergeGround);
        } else if (table.environment != Environment::Desert &&
                   std::sin(x * 0.05f) * std::sin(z * 0.043f) > 0.8f) {
            layer = kSplatMud;  // muddy hollows in the fields
        }
        w[layer] = 1;
        return w;
    }
};

engine::Node& draw(const std::string& name, engine::Node& parent,
                   std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
    engine::Node& n = engine::create_node(name, &parent);
    n.add_component<engine::MeshFilter>(std::move(mesh));
    n.add_component<engine::MeshRenderer>(std::move(material));
    return n;
}

// Centre-line samples first..last (wrapping on a lap), moved `offset` metres to the right.
std::vector<Vec3> offset_path(const CourseLine& line, int first, int last, float offset,
                              float lift = 0) {
    std::vector<Vec3> path;
    for (int i = first; i <= last; ++i)
        path.push_back(line.point(i) + line.side(i) * offset + Vec3(0, lift, 0));
    return path;
}

// The points of `path` a drawn strip needs: where the path runs straight to within 1 cm, the
// points between are left out. Colliders keep every sample; the software rasteriser pays for
// each triangle, and fences and painted lines are a quarter of a day frame's. By night the
// street lamps light each vertex, so every sample is kept for its share of their light.
std::vector<Vec3> drawn_path(const CourseTable& table, const std::vector<Vec3>& path) {
    constexpr float kTolerance = 0.01f;
    if (path.size() < 3 || table.environment == Environment::CityNight) return path;
    auto off_chord = [&](std::size_t from, std::size_t to) {
        const Vec3 a = path[from], chord = path[to] - a;
        const float length2 = glm::dot(chord, chord);
        for (std::size_t k = from + 1; k < to; ++k) {
            const Vec3 p = path[k] - a;
            const float t = length2 > 0 ? glm::dot(p, chord) / length2 : 0.0f;
            if (glm::length(p - chord * t) > kTolerance) return true;
        }
        return false;
    };
    std::vector<Vec3> out{path.front()};
    std::size_t from = 0;
    for (std::size_t to = 2; to < path.size(); ++to) {
        if (!off_chord(from, to)) continue;
        from = to - 1;
        out.push_back(path[from]);
    }
    out.push_back(path.back());
    return out;
}

// Pieces of `piece` samples covering the line; a lap's last piece joins the first sample.
std::vector<std::pair<int, int>> pieces(const CourseLine& line, int piece) {
    std::vector<std::pair<int, int>> out;
    const int end = line.closed() ? line.size() : line.size() - 1;
    for (int first = 0; first < end; first += piece)
        out.emplace_back(first, std::min(first + piece, end));
    return out;
}

// The far version of a chunk of `columns` x `rows` samples: the same vertices, cells of two by
// two samples inside, and every sample along the chunk's edges, so it meets a detailed
// neighbour without a crack. Null when the chunk's cells do not pair up.
std::shared_ptr<engine::Mesh> coarse_chunk(const engine::Mesh& fine, int columns, int rows) {
    const int cells_x = columns - 1, cells_z = rows - 1;
    if (cells_x < 2 || cells_z < 2 || cells_x % 2 || cells_z % 2) return nullptr;
    if (fine.vertex_count() != columns * rows) return nullptr;
    std::vector<std::uint32_t> triangles;
    auto index = [&](int c, int r) { return static_cast<std::uint32_t>(r * columns + c); };
    // Each triangle turns the way the detailed ones do.
    auto add = [&](Vec2 a, Vec2 b, Vec2 c) {
        const Vec2 u = b - a, w = c - a;
        if (u.x * w.y - u.y * w.x > 0) std::swap(b, c);
        for (const Vec2& p : {a, b, c})
            triangles.push_back(index(static_cast<int>(p.x), static_cast<int>(p.y)));
    };
    for (int r = 0; r < cells_z; r += 2) {
        for (int c = 0; c < cells_x; c += 2) {
            const bool edge = r == 0 || c == 0 || r + 2 == cells_z || c + 2 == cells_x;
            const float x0 = static_cast<float>(c), z0 = static_cast<float>(r);
            if (!edge) {
                add({x0, z0}, {x0, z0 + 2}, {x0 + 2, z0 + 2});
                add({x0, z0}, {x0 + 2, z0 + 2}, {x0 + 2, z0});
                continue;
            }
            // A fan about the cell's centre through its corners and the samples between
            // them on the chunk's edges.
            std::vector<Vec2> ring;
            const Vec2 corners[4] = {{x0, z0}, {x0 + 2, z0}, {x0 + 2, z0 + 2}, {x0, z0 + 2}};
            const bool on_edge[4] = {r == 0, c + 2 == cells_x, r + 2 == cells_z, c == 0};
            for (int k = 0; k < 4; ++k) {
                ring.push_back(corners[k]);
                if (on_edge[k]) ring.push_back((corners[k] + corners[(k + 1) % 4]) * 0.5f);
            }
            for (std::size_t k = 0; k < ring.size(); ++k)
                add({x0 + 1, z0 + 1}, ring[k], ring[(k + 1) % ring.size()]);
        }
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Heightfield";
    mesh->set_vertices(fine.vertices());
    mesh->set_normals(fine.normals());
    mesh->set_uv(fine.uv());
    mesh->set_colors(fine.colors());
    mesh->set_triangles(std::move(triangles));
    return mesh;
}

// The drawn land takes every other sample of the collider's (the land is flat by the road,
// where detail would show), in chunks, so each takes the lamps near it and the far ones can be
// culled.
void draw_terrain(engine::Node& terrain, int nx, int nz, const std::vector<float>& heights,
                  const std::vector<Vec4>& colors, const Vec3& size) {
    const int cx = (nx - 1) / 2 + 1, cz = (nz - 1) / 2 + 1;
    engine::mesh_builders::HeightGrid grid{cx, cz, {}};
    std::vector<Vec4> tints;
    for (int z = 0; z < cz; ++z) {
        for (int x = 0; x < cx; ++x) {
            const auto i = static_cast<std::size_t>(2 * z * nx + 2 * x);
            grid.heights.push_back(heights[i]);
            tints.push_back(colors[i]);
        }
    }
    auto material = surface_material(Vec4(1));
    // After the road and the props standing on the land: what they cover is not shaded twice.
    material->render_queue = kGroundQueue;
    for (int r = 0; r < cz - 1; r += kChunkSamples) {
        for (int c = 0; c < cx - 1; c += kChunkSamples) {
            engine::mesh_builders::GridRegion region{c, r, std::min(kChunkSamples, cx - 1 - c) + 1,
                                                     std::min(kChunkSamples, cz - 1 - r) + 1};
            auto mesh = engine::mesh_builders::heightfield(grid, size, region);
            std::vector<Vec4> tint;
            tint.reserve(static_cast<std::size_t>(region.columns * region.rows));
            for (int z = r; z < r + region.rows; ++z)
                for (int x = c; x < c + region.columns; ++x)
                    tint.push_back(tints[static_cast<std::size_t>(z * cx + x)]);
            if (mesh->vertex_count() == static_cast<int>(tint.size())) mesh->set_colors(tint);
            auto& detailed = *draw("Terrain Chunk", terrain, mesh, material)
                                  .get_component<engine::MeshRenderer>();
            auto coarse = coarse_chunk(*mesh, region.columns, region.rows);
            if (!coarse) continue;
            detailed.max_view_distance = kLandDetail;
            draw("Terrain Chunk Far", terrain, coarse, material)
                .get_component<engine::MeshRenderer>()
                ->min_view_distance = kLandDetail;
        }
    }
}

}  // namespace

float land_height(const CourseTable& table, const CourseLine& line, float x, float z) {
    const Land land{table, line};
    const float d = line.nearest(x, z, table.roadWidth * 0.5f + 4 + kReliefRamp);
    return table.roadHeight - kTerrainDepth + land.height(x, z, d);
}

void lay_terrain(const CourseTable& table, const CourseLine& line, engine::Node& root) {
    const Land land{table, line};
    const Vec2 lo = line.min() - Vec2(kTerrainMargin), hi = line.max() + Vec2(kTerrainMargin);
    const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
    const float step = extent > 1400 ? 6.0f : extent > 1000 ? 5.0f : 4.0f;
    // An even number of cells each way, so the drawn surface can take every other sample.
    const int nx = 2 * static_cast<int>(std::ceil((hi.x - lo.x) / step / 2)) + 1;
    const int nz = 2 * static_cast<int>(std::ceil((hi.y - lo.y) / step / 2)) + 1;
    const Vec3 size{step * static_cast<float>(nx - 1), kTerrainDepth + table.relief + 1,
                    step * static_cast<float>(nz - 1)};
    const Vec3 corner{lo.x, table.roadHeight - kTerrainDepth, lo.y};

    std::vector<float> heights(static_cast<std::size_t>(nx * nz));
    std::vector<float> weights(heights.size() * 4);
    std::vector<Vec4> colors(heights.size());
    const Palette& palette = palette_of(table.environment);
    for (int z = 0; z < nz; ++z) {
        for (int x = 0; x < nx; ++x) {
            const float wx = corner.x + step * static_cast<float>(x);
            const float wz = corner.z + step * static_cast<float>(z);
            const float d = line.nearest(wx, wz, table.roadWidth * 0.5f + 4 + kReliefRamp);
            const auto i = static_cast<std::size_t>(z * nx + x);
            heights[i] = std::clamp(land.height(wx, wz, d), 0.0f, size.y) / size.y;
            const Vec4 w = land.splat(wx, wz, d);
            for (int k = 0; k < 4; ++k) weights[i * 4 + static_cast<std::size_t>(k)] = w[k];
            Vec4 c = palette.layers[0] * w.x + palette.layers[1] * w.y + palette.layers[2] * w.z +
                     palette.layers[3] * w.w;
            // A little shading by height, so the dunes and hills read at a distance.
            c *= 0.9f + 0.1f * (heights[i] * size.y - kTerrainDepth) / std::max(1.0f, table.relief);
            c.a = 1;
            colors[i] = c;
        }
    }
    auto data = std::make_shared<engine::TerrainData>();
    data->set_size(size);
    data->set_heights(nx, nz, heights);
    data->set_alphamaps(nx, nz, 4, std::move(weights));

    engine::Node& terrain = engine::create_node("Terrain", &root);
    terrain.transform().set_local_position(corner);
    terrain.add_component<engine::Terrain>(data);
    terrain.add_component<engine::TerrainCollider>().set_material(ground(kTerrainGround));

    draw_terrain(terrain, nx, nz, heights, colors, size);
}

namespace {

void lay_road_pieces(const CourseTable& table, const CourseLine& line, engine::Node& road) {
    const Palette& palette = palette_of(table.environment);
    const bool mud = std::string(table.roadGround) == kMud;
    auto surface = surface_material(mud ? palette.mudRoad : palette.road);
    auto marks = surface_material(palette.markings);
    const float half = table.roadWidth * 0.5f;
    int number = 0;
    for (auto [first, last] : pieces(line, kRoadPiece)) {
        auto mesh = engine::mesh_builders::ribbon(offset_path(line, first, last, 0),
                                                  table.roadWidth, {.uv_length = 8});
        engine::Node& piece = draw("Road " + std::to_string(number++), road, mesh, surface);
        piece.set_layer(kRoadLayer);
        piece.add_component<engine::MeshCollider>(mesh).set_material(ground(table.roadGround));
        if (mud) continue;  // a mud track has no paint
        MeshBatch lines;
        for (float side : {-half + 0.5f, half - 0.5f})
            lines.add(*engine::mesh_builders::ribbon(
                          drawn_path(table, offset_path(line, first, last, side, 0.02f)), 0.25f),
                      Vec3(0), engine::Quat(1, 0, 0, 0), Vec3(1), Vec4(1));
        for (int i = first; i + 3 <= last; i += 6)  // dashes 6 m long every 12 m
            lines.add(*engine::mesh_builders::ribbon(offset_path(line, i, i + 3, 0, 0.02f), 0.3f),
                      Vec3(0), engine::Quat(1, 0, 0, 0), Vec3(1), Vec4(1));
        draw("Markings", piece, lines.build(), marks);
    }
}

// The fences stand in pieces of their own for the colliders; they are drawn as meshes of
// several pieces and both sides each, which spares the software rasteriser a draw per piece.
void lay_fences(const CourseTable& table, const CourseLine& line, engine::Node& road) {
    const Palette& palette = palette_of(table.environment);
    auto material = surface_material(palette.fence);
    const float offset = table.roadWidth * 0.5f + 1.5f;
    engine::Node& fences = engine::create_node("Fences", &road);
    std::vector<MeshBatch> drawn;
    int number = 0;
    for (auto [first, last] : pieces(line, kFencePiece)) {
        if (number % (2 * kFencePiecesDrawn) == 0) drawn.emplace_back();
        for (float side : {-offset, offset}) {
            const engine::mesh_builders::RibbonOptions wall{
                .uv_length = 4, .upright = true, .double_sided = true};
            const std::vector<Vec3> path = offset_path(line, first, last, side, -0.3f);
            engine::Node& fence = engine::create_node("Fence " + std::to_string(number++), &fences);
            fence.set_tag(tags::Border);
            fence.set_layer(kRoadLayer);
            fence.add_component<engine::MeshCollider>(
                engine::mesh_builders::ribbon(path, 1.5f, wall));
            drawn.back().add(*engine::mesh_builders::ribbon(drawn_path(table, path), 1.5f, wall),
                             Vec3(0), engine::Quat(1, 0, 0, 0), Vec3(1), Vec4(1));
        }
    }
    if (!line.closed()) {
        // A point-to-point road ends in a barrier across it at both ends.
        for (int i : {0, line.size() - 1}) {
            engine::Node& end = engine::create_node("Fence End", &fences);
            end.set_tag(tags::Border);
            end.set_layer(kRoadLayer);
            end.transform().set_position(line.point(i) + Vec3(0, 0.45f, 0));
            end.transform().set_rotation(engine::math::look_rotation(line.tangent(i)));
            const Vec3 size{table.roadWidth + 4, 1.5f, 0.6f};
            end.add_component<engine::BoxCollider>(size);
            end.add_component<engine::MeshFilter>(engine::mesh_builders::box(size));
            end.add_component<engine::MeshRenderer>(material);
        }
    }
    for (const MeshBatch& batch : drawn)
        draw("Fence Mesh", fences, batch.build(), material).set_layer(kRoadLayer);
}

// Kerbs on the bends (along the whole road when it has none), the strips the cars' sparks
// react to.
void lay_sidewalls(const CourseTable& table, const CourseLine& line, engine::Node& road) {
    auto material = surface_material(palette_of(table.environment).kerb);
    engine::Node& kerbs = engine::create_node("Sidewalls", &road);
    const float offset = table.roadWidth * 0.5f - 0.6f;
    int number = 0;
    auto kerb_pair = [&](int first, int last) {
        for (float side : {-offset, offset}) {
            auto mesh = engine::mesh_builders::ribbon(offset_path(line, first, last, side, 0.03f),
                                                      1.2f, {.uv_length = 2});
            engine::Node& kerb =
                draw("Sidewall " + std::to_string(number++), kerbs, mesh, material);
            kerb.set_tag(tags::Sidewall);
            kerb.set_layer(kRoadLayer);
            kerb.add_component<engine::MeshCollider>(mesh).set_material(ground(kAsphalt));
        }
    };
    int first = -1;
    for (int i = 0; i <= line.size(); ++i) {
        const bool bend = i < line.size() && std::abs(line.curvature(i)) > 1.0f / 220;
        if (bend && first < 0) first = i;
        if (bend || first < 0) continue;
        if (i - first >= 8) kerb_pair(std::max(0, first - 4), i - 1);
        first = -1;
    }
    if (number > 0) return;
    for (auto [a, b] : pieces(line, kRoadPiece)) kerb_pair(a, b);
}

}  // namespace

void lay_road(const CourseTable& table, const CourseLine& line, engine::Node& root) {
    engine::Node& road = engine::create_node("Road", &root);
    lay_road_pieces(table, line, road);
    if (table.fences) lay_fences(table, line, road);
    lay_sidewalls(table, line, road);
}

}  // namespace content
