/*
 * Builds the meshes of simple solids, wheels, planes, terrain and ribbons. A builder appends
 * vertices and triangles to a local Builder, whose finish() moves them into a Mesh, so turning or
 * reading the arrays has to come before it. Winding is not worked out by the shapes: they pass the
 * direction a triangle should face, and Builder::triangle orders its corners to suit. Box,
 * cylinder and wheel are put together from tubes, rings and boxes laid out around the X axis,
 * while plane, heightfield and ribbon index their own rows of vertices. No state is kept between
 * calls.
 */
#include "engine/render/mesh_builders.h"

#include <algorithm>
#include <cmath>

namespace engine::mesh_builders {
namespace {

// Vertices and per-submesh triangles while a builder runs.
struct Builder {
    // The four arrays grow together in vertex(), so one index names the same vertex in each. Code
    // that adds to one alone would break this.
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Vec4> colors;
    // Starts with one empty list, so submesh 0 can be used at once; a shape with more submeshes
    // resizes this first, since triangle() indexes it without a check.
    std::vector<std::vector<std::uint32_t>> submeshes{1};

    std::uint32_t vertex(const Vec3& p, const Vec3& n, const Vec2& uv, const Vec4& c) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        colors.push_back(c);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }

    // Adds triangle (a, b, c) wound so that its front faces along `facing`.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vec3& facing,
                  int submesh = 0) {
        // Only the sign of the dot product counts, so `facing` need not be of unit length. Corners
        // (0,0,0), (1,0,0), (0,1,0) give front (0,0,1); with facing (0,0,-1) the dot is -1 and b
        // and c swap places. A triangle without area gives 0 and keeps the order it came in.
        const Vec3 front = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        auto& t = submeshes[static_cast<std::size_t>(submesh)];
        if (glm::dot(front, facing) >= 0.0f) {
            t.insert(t.end(), {a, b, c});
        } else {
            t.insert(t.end(), {a, c, b});
        }
    }

    // Corners p0..p3 in order around the quad, all sharing normal `n`.
    void quad(const Vec3 (&p)[4], const Vec2 (&uv)[4], const Vec3& n, const Vec4& c,
              int submesh = 0) {
        // Four new vertices per quad, never shared with a neighbour, so edges between quads of
        // different normals stay sharp. The split runs along p0-p2, which needs the corners in
        // order around the outline.
        std::uint32_t i[4];
        for (int k = 0; k < 4; ++k) i[k] = vertex(p[k], n, uv[k], c);
        triangle(i[0], i[1], i[2], n, submesh);
        triangle(i[0], i[2], i[3], n, submesh);
    }

    // Leaves the builder's arrays moved from, so call it once, last. The colour array stays empty
    // without `with_colors`.
    std::shared_ptr<Mesh> finish(bool with_colors) {
        auto mesh = std::make_shared<Mesh>();
        // Vertices go in before triangles because Mesh::set_triangles drops indices that name no
        // vertex yet; it also computes the bounds from them.
        mesh->set_vertices(std::move(positions));
        mesh->set_normals(std::move(normals));
        mesh->set_uv(std::move(uvs));
        if (with_colors) mesh->set_colors(std::move(colors));
        for (std::size_t s = 0; s < submeshes.size(); ++s)
            mesh->set_triangles(std::move(submeshes[s]), static_cast<int>(s));
        return mesh;
    }
};

// Angle 0 points along +Y and grows towards +Z.
Vec3 ring_point(float x, float radius, float angle) {
    return {x, radius * std::cos(angle), radius * std::sin(angle)};
}

// A tube around the X axis from x0 to x1; `outward` chooses which side is the front.
void tube_x(Builder& b, float x0, float x1, float radius, int segments, bool outward,
            const Vec4& color, int submesh) {
    const float step = 2.0f * math::kPi / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        const float a0 = step * static_cast<float>(i), a1 = a0 + step;
        const float mid = (a0 + a1) * 0.5f;
        const Vec3 n0 = Vec3(0, std::cos(a0), std::sin(a0)) * (outward ? 1.0f : -1.0f);
        const Vec3 n1 = Vec3(0, std::cos(a1), std::sin(a1)) * (outward ? 1.0f : -1.0f);
        const float u0 = static_cast<float>(i) / static_cast<float>(segments);
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        // Each segment has its own four vertices. Neighbours repeat the same normal at their
        // common angle, so shading stays smooth, and the last segment can end at u = 1 where the
        // first starts at 0 instead of running the texture backwards.
        const std::uint32_t v[4] = {b.vertex(ring_point(x0, radius, a0), n0, {u0, 0}, color),
                                    b.vertex(ring_point(x1, radius, a0), n0, {u0, 1}, color),
                                    b.vertex(ring_point(x1, radius, a1), n1, {u1, 1}, color),
                                    b.vertex(ring_point(x0, radius, a1), n1, {u1, 0}, color)};
        // The direction halfway between both edges is square to the flat face, so it settles the
        // winding even with as few as three segments.
        const Vec3 facing = Vec3(0, std::cos(mid), std::sin(mid)) * (outward ? 1.0f : -1.0f);
        b.triangle(v[0], v[1], v[2], facing, submesh);
        b.triangle(v[0], v[2], v[3], facing, submesh);
    }
}

// A flat ring at x between two radii facing +X (side 1) or -X (side -1); inner 0 is a disc.
void annulus_x(Builder& b, float x, float inner, float outer, int segments, float side,
               const Vec4& color, int submesh) {
    const Vec3 n(side, 0, 0);
    const float step = 2.0f * math::kPi / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        const float a0 = step * static_cast<float>(i), a1 = a0 + step;
        const Vec3 p[4] = {ring_point(x, inner, a0), ring_point(x, outer, a0),
                           ring_point(x, outer, a1), ring_point(x, inner, a1)};
        // The texture is laid flat over the full disc of radius `outer`, with its middle on the
        // axis. For outer 0.35, a point at angle 0 on the edge gets (0.5, 1), and one at radius
        // 0.23 gets v = 0.5 + 0.23 / 0.7, about 0.83.
        const Vec2 uv[4] = {Vec2(0.5f) + Vec2(p[0].z, p[0].y) / (2 * outer),
                            Vec2(0.5f) + Vec2(p[1].z, p[1].y) / (2 * outer),
                            Vec2(0.5f) + Vec2(p[2].z, p[2].y) / (2 * outer),
                            Vec2(0.5f) + Vec2(p[3].z, p[3].y) / (2 * outer)};
        b.quad(p, uv, n, color, submesh);
    }
}

// A box of half-size `h` at `c`, turned by `q`.
void oriented_box(Builder& b, const Vec3& c, const Vec3& h, const Quat& q, const Vec4& color,
                  int submesh) {
    const Vec3 axes[3] = {q * Vec3(1, 0, 0), q * Vec3(0, 1, 0), q * Vec3(0, 0, 1)};
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {1.0f, -1.0f}) {
            const Vec3 n = axes[axis] * side;
            // The other two axes, taken cyclically, span the face: for axis 1 they are 2 and 0.
            // `h` is measured along the box's own axes, before the turn. On the negative side the
            // corners run the other way round, which the winding test in triangle() absorbs.
            const Vec3 u = axes[(axis + 1) % 3] * h[(axis + 1) % 3];
            const Vec3 v = axes[(axis + 2) % 3] * h[(axis + 2) % 3];
            const Vec3 f = c + n * h[axis];
            const Vec3 p[4] = {f - u - v, f + u - v, f + u + v, f - u + v};
            const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            b.quad(p, uv, n, color, submesh);
        }
    }
}

}  // namespace

std::shared_ptr<Mesh> box(const Vec3& size, const Vec3& center, const Vec4& color) {
    Builder b;
    oriented_box(b, center, size * 0.5f, Quat(1, 0, 0, 0), color, 0);
    // White is taken as no colour, so a white box carries no colour array.
    auto mesh = b.finish(color != Vec4(1));
    mesh->name = "Box";
    return mesh;
}

std::shared_ptr<Mesh> cylinder(float radius, float height, int segments, const Vec4& color) {
    segments = std::max(segments, 3);
    Builder b;
    const float h = height * 0.5f;
    // Built around X like the wheel, then turned so the axis is Y.
    tube_x(b, -h, h, radius, segments, true, color, 0);
    annulus_x(b, h, 0.0f, radius, segments, 1.0f, color, 0);
    annulus_x(b, -h, 0.0f, radius, segments, -1.0f, color, 0);
    const Quat to_y = math::angle_axis(90.0f, Vec3(0, 0, 1));
    // Positions and normals turn together. A rotation keeps the winding already chosen valid, and
    // takes the +X cap to the top.
    for (auto& p : b.positions) p = to_y * p;
    for (auto& n : b.normals) n = to_y * n;
    auto mesh = b.finish(color != Vec4(1));
    mesh->name = "Cylinder";
    return mesh;
}

std::shared_ptr<Mesh> wheel(const WheelOptions& o) {
    const int segments = std::max(o.segments, 6);
    const Vec4 tyre = o.vertex_colors ? o.tyre_color : Vec4(1);
    const Vec4 rim = o.vertex_colors ? o.rim_color : Vec4(1);
    const float h = o.width * 0.5f;
    const float rim_r = math::clamp(o.rim_radius, 0.01f, o.radius);
    Builder b;
    // Must come before the first rim part, which writes to submesh 1.
    b.submeshes.resize(2);
    // Tyre: tread and both sidewalls.
    tube_x(b, -h, h, o.radius, segments, true, tyre, 0);
    annulus_x(b, h, rim_r, o.radius, segments, 1.0f, tyre, 0);
    annulus_x(b, -h, rim_r, o.radius, segments, -1.0f, tyre, 0);
    // Rim: a lip just inside the sidewall on each face, a hub, and the spokes between them,
    // set back a little so the tyre's wall frames them.
    const float inset = h * 0.25f;
    const float lip_in = rim_r * 0.82f;
    const float hub_r = rim_r * 0.28f;
    for (float side : {1.0f, -1.0f}) {
        // With the default options h is 0.125 and inset 0.03125, so the rim's faces lie at x =
        // +-0.09375.
        const float x = side * (h - inset);
        annulus_x(b, x, lip_in, rim_r, segments, side, rim, 1);
        annulus_x(b, x, 0.0f, hub_r, segments, side, rim, 1);
        // With no spokes the loop body, which divides by their number, does not run.
        const int spokes = std::max(o.spokes, 0);
        for (int s = 0; s < spokes; ++s) {
            const float a = 2.0f * math::kPi * static_cast<float>(s) / static_cast<float>(spokes);
            const float mid = (hub_r + lip_in) * 0.5f;
            const Quat turn = math::angle_axis(a * math::kRad2Deg, Vec3(1, 0, 0));
            const Vec3 centre = Vec3(x - side * 0.01f, 0, 0) + turn * Vec3(0, mid, 0);
            // Half-sizes are thickness, length along the radius, and breadth. The extra 0.01 sinks
            // both ends into hub and lip: by default the spoke spans radii 0.054 to 0.199 between
            // hub 0.064 and lip 0.189. Its centre lies 0.01 behind the lip and it is 0.012 thick
            // each way, so its face stands 0.002 proud instead of sharing their plane.
            const Vec3 half(0.012f, (lip_in - hub_r) * 0.5f + 0.01f, rim_r * 0.09f);
            oriented_box(b, centre, half, turn, rim, 1);
        }
    }
    // Joins the two lips and faces the axle, so it is seen from inside, between the spokes.
    tube_x(b, -(h - inset), h - inset, rim_r, segments, false, rim, 1);
    auto mesh = b.finish(o.vertex_colors);
    mesh->name = "Wheel";
    return mesh;
}

std::shared_ptr<Mesh> plane(const Vec2& size, int columns, int rows, const Vec2& uv_repeat) {
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    Builder b;
    const Vec3 n(0, 1, 0);
    std::vector<std::uint32_t> index;
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c) {
            const float u = static_cast<float>(c) / static_cast<float>(columns);
            const float v = static_cast<float>(r) / static_cast<float>(rows);
            index.push_back(b.vertex({(u - 0.5f) * size.x, 0.0f, (v - 0.5f) * size.y}, n,
                                     Vec2(u, v) * uv_repeat, Vec4(1)));
        }
    }
    const auto at = [&](int c, int r) {
        // Each row holds columns + 1 vertices: with 2 columns, at(1, 1) is entry 4. Neighbouring
        // quads share these vertices.
        return index[static_cast<std::size_t>(r * (columns + 1) + c)];
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            b.triangle(at(c, r), at(c, r + 1), at(c + 1, r + 1), n);
            b.triangle(at(c, r), at(c + 1, r + 1), at(c + 1, r), n);
        }
    }
    auto mesh = b.finish(false);
    mesh->name = "Plane";
    return mesh;
}

float HeightGrid::at(int c, int r) const {
    if (columns <= 0 || rows <= 0 || heights.empty()) return 0.0f;
    // Clamping lets callers ask one step past an edge, as the slopes in heightfield() do; a height
    // list that is too short reads as 0.
    c = std::clamp(c, 0, columns - 1);
    r = std::clamp(r, 0, rows - 1);
    const auto i = static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) +
                   static_cast<std::size_t>(c);
    return i < heights.size() ? heights[i] : 0.0f;
}

std::shared_ptr<Mesh> heightfield(const HeightGrid& grid, const Vec3& size,
                                  const GridRegion& region, const Vec2& uv_repeat) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Heightfield";
    if (grid.columns < 2 || grid.rows < 2) return mesh;
    const int c0 = std::clamp(region.first_column, 0, grid.columns - 1);
    const int r0 = std::clamp(region.first_row, 0, grid.rows - 1);
    // Regions count samples, not quads, and c1 is inclusive. On 9 columns, a region from 4 with 5
    // columns ends at 8, and its neighbour covering 0 to 4 shares sample 4. Fewer than two samples
    // either way give an empty mesh.
    const int c1 =
        region.columns < 0 ? grid.columns - 1 : std::min(grid.columns - 1, c0 + region.columns - 1);
    const int r1 = region.rows < 0 ? grid.rows - 1 : std::min(grid.rows - 1, r0 + region.rows - 1);
    if (c1 <= c0 || r1 <= r0) return mesh;
    const float dx = size.x / static_cast<float>(grid.columns - 1);
    const float dz = size.z / static_cast<float>(grid.rows - 1);
    Builder b;
    const int width = c1 - c0 + 1;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            // Central differences over the whole grid, so neighbouring chunks agree.
            const float hx = (grid.at(c + 1, r) - grid.at(c - 1, r)) * size.y;
            const float hz = (grid.at(c, r + 1) - grid.at(c, r - 1)) * size.y;
            // The distance between the two samples really used: two steps inside the grid, one at
            // its border, where at() clamps. With dx = 2, heights 1 and 3 on either side and
            // size.y 1, the slope is 2 / 4 and the normal leans along (-0.5, 1).
            const float sx =
                static_cast<float>(std::min(c + 1, grid.columns - 1) - std::max(c - 1, 0)) * dx;
            const float sz =
                static_cast<float>(std::min(r + 1, grid.rows - 1) - std::max(r - 1, 0)) * dz;
            const Vec3 n = math::normalize(Vec3(-hx / sx, 1.0f, -hz / sz));
            const Vec2 uv(static_cast<float>(c) / static_cast<float>(grid.columns - 1),
                          static_cast<float>(r) / static_cast<float>(grid.rows - 1));
            // Position and texture use whole-grid coordinates, so a chunk comes out in its place
            // in the terrain, not at the origin.
            b.vertex(
                {static_cast<float>(c) * dx, grid.at(c, r) * size.y, static_cast<float>(r) * dz}, n,
                uv * uv_repeat, Vec4(1));
        }
    }
    const auto at = [&](int c, int r) {
        // Turns grid coordinates into this chunk's vertex index; it relies on the row by row order
        // of the loop above.
        return static_cast<std::uint32_t>((r - r0) * width + (c - c0));
    };
    const Vec3 up(0, 1, 0);
    for (int r = r0; r < r1; ++r) {
        for (int c = c0; c < c1; ++c) {
            b.triangle(at(c, r), at(c, r + 1), at(c + 1, r + 1), up);
            b.triangle(at(c, r), at(c + 1, r + 1), at(c + 1, r), up);
        }
    }
    return b.finish(false);
}

std::shared_ptr<Mesh> ribbon(const std::vector<Vec3>& path, float width, const RibbonOptions& o) {
    std::vector<Vec3> points = path;
    // The repeated point gets vertices of its own, so v can reach the full length there while the
    // first point keeps v = 0.
    if (o.closed && points.size() > 2) points.push_back(points.front());
    Builder b;
    if (points.size() < 2) return b.finish(false);
    const Vec3 up = math::normalize(o.up);
    const float uv_length = o.uv_length > 0.0f ? o.uv_length : 1.0f;
    const std::size_t n = points.size();
    std::vector<Vec3> sides(n);
    std::vector<float> along(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        Vec3 ahead;
        if (o.closed && (i == 0 || i == n - 1)) {
            // points[n - 1] repeats points[0], so the neighbour before the seam is n - 2. Both
            // ends get the same side and their edges meet.
            ahead = points[1] - points[n - 2];  // the seam takes both neighbours
        } else {
            ahead = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        }
        // Square to `up`, so the ribbon stays level across even on a slope. Up +Y and ahead +Z
        // give side +X. The path must not run straight along `up`, where the cross product is
        // zero.
        sides[i] = math::normalize(glm::cross(up, ahead));
        if (i > 0) along[i] = along[i - 1] + math::distance(points[i - 1], points[i]);
    }
    auto strip = [&](bool flip) {
        std::vector<std::uint32_t> a(n), c(n);
        for (std::size_t i = 0; i < n; ++i) {
            const Vec3 base = points[i] + up * o.lift;
            // Texture follows the distance walked, not the point count: points 3 apart with
            // uv_length 2 get v = 0, 1.5, 3.
            const float v = along[i] / uv_length;
            Vec3 normal, p0, p1;
            if (o.upright) {
                // An upright wall faces along `sides`, with u running from its foot to its top.
                normal = sides[i] * (flip ? -1.0f : 1.0f);
                p0 = base;
                p1 = base + up * width;
            } else {
                const Vec3 ahead = math::normalize(glm::cross(sides[i], up));
                normal = math::normalize(glm::cross(ahead, sides[i])) * (flip ? -1.0f : 1.0f);
                p0 = base - sides[i] * (width * 0.5f);
                p1 = base + sides[i] * (width * 0.5f);
            }
            a[i] = b.vertex(p0, normal, {0.0f, v}, o.color);
            c[i] = b.vertex(p1, normal, {1.0f, v}, o.color);
        }
        for (std::size_t i = 0; i + 1 < n; ++i) {
            // The normals already carry the flip, so the second strip winds the other way with no
            // code of its own.
            const Vec3 facing = b.normals[a[i]] + b.normals[a[i + 1]];
            b.triangle(a[i], a[i + 1], c[i + 1], facing);
            b.triangle(a[i], c[i + 1], c[i], facing);
        }
    };
    strip(false);
    // The back needs its own vertices because its normals are opposite.
    if (o.double_sided) strip(true);
    auto mesh = b.finish(o.color != Vec4(1));
    mesh->name = "Ribbon";
    return mesh;
}

}  // namespace engine::mesh_builders
