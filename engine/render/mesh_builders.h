#pragma once
// Procedural meshes: boxes, cylinders, wheels with rims, planes, heightfields and ribbons
// along a path (roads, fences). Every builder fills positions, normals, texture coordinates
// and (when a colour is given) vertex colours, winds its triangles clockwise seen from the
// front, and sets the bounds.

#include <memory>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/render/mesh.h"

namespace engine::mesh_builders {

/// A box of `size` centred on `center`; each face has the whole texture.
std::shared_ptr<Mesh> box(const Vec3& size, const Vec3& center = Vec3(0),
                          const Vec4& color = Vec4(1));

/// A capped cylinder along Y, centred on the origin; u runs around, v up the side.
std::shared_ptr<Mesh> cylinder(float radius, float height, int segments = 24,
                               const Vec4& color = Vec4(1));

struct WheelOptions {
    float radius = 0.35f;
    float width = 0.25f;
    /// Outer radius of the rim (the tyre's sidewall runs from here to `radius`).
    float rim_radius = 0.23f;
    int spokes = 5;
    int segments = 28;
    Vec4 tyre_color{0.07f, 0.07f, 0.08f, 1.0f};
    Vec4 rim_color{0.78f, 0.78f, 0.80f, 1.0f};
    /// Bake the two colours into the vertices (one white material then shows both).
    bool vertex_colors = true;
};

/// A wheel on the X axis (the axle), centred on the origin: submesh 0 is the tyre, submesh 1
/// the rim with its spokes, so the rim can take a material of its own.
std::shared_ptr<Mesh> wheel(const WheelOptions& options = {});

/// A flat rectangle in XZ facing +Y, centred on the origin, split into `columns` x `rows`
/// quads; the texture repeats `uv_repeat` times over it.
std::shared_ptr<Mesh> plane(const Vec2& size, int columns = 1, int rows = 1,
                            const Vec2& uv_repeat = Vec2(1));

/// Heights sampled on a regular grid: `columns` samples along X, `rows` along Z, row-major
/// (sample (c, r) at index r * columns + c).
struct HeightGrid {
    int columns = 0;
    int rows = 0;
    std::vector<float> heights;
    /// The sample at (c, r), clamped to the grid.
    float at(int c, int r) const;
};

/// Which samples of the grid a heightfield mesh covers (chunks share their edge samples).
struct GridRegion {
    int first_column = 0;
    int first_row = 0;
    /// -1: to the last sample.
    int columns = -1;
    int rows = -1;
};

/// The terrain surface of `grid` over `size` (x and z in metres from the origin; heights are
/// scaled by size.y). Normals come from the whole grid, so chunks meet without seams; the
/// texture repeats `uv_repeat` times over the whole grid.
std::shared_ptr<Mesh> heightfield(const HeightGrid& grid, const Vec3& size,
                                  const GridRegion& region = {}, const Vec2& uv_repeat = Vec2(1));

struct RibbonOptions {
    /// Joins the last point back to the first.
    bool closed = false;
    /// Metres of path per repeat of the texture along it (v).
    float uv_length = 1.0f;
    Vec3 up{0, 1, 0};
    /// A wall standing `width` high on the path (fences) instead of a strip lying on it.
    bool upright = false;
    /// Also faces the other way (walls seen from both sides).
    bool double_sided = false;
    /// Raises the whole ribbon off the path (roads just above the terrain).
    float lift = 0.0f;
    Vec4 color{1, 1, 1, 1};
};

/// A strip `width` wide centred on `path` (u across 0..1, v along the length), or a wall.
/// Fewer than two points give an empty mesh.
std::shared_ptr<Mesh> ribbon(const std::vector<Vec3>& path, float width,
                             const RibbonOptions& options = {});

}  // namespace engine::mesh_builders
