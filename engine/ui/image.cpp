/*
 * Builds an image's triangles in a unit square, then maps each point to both the node's rectangle
 * and the sprite's UV range. Because both come from the same point, a partial fill crops the
 * sprite and doesn't squeeze it. fill_triangles() picks a rectangle or a radial sweep, and the
 * sweep projects its angles onto the square's edges.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list_2d.h"

namespace engine {

void Image::set_fill_amount(float amount) {
    fill_amount_ = std::isnan(amount) ? 0.0f : math::clamp01(amount);
}

void Image::draw(DrawList2D& list, const ui::UiFrame& frame, float alpha, const Vec4& clip) {
    const Vec4 c = final_color(alpha);
    // A fully transparent image adds nothing to the list.
    if (c.a <= 0.0f) return;
    std::vector<Vec2> unit;
    if (type == ImageType::Filled) {
        unit = ui::fill_triangles(fill_method, fill_origin, fill_clockwise, fill_amount_);
    } else {
        unit = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    }
    if (unit.empty()) return;
    std::vector<Vertex2D> vertices;
    std::vector<std::uint32_t> indices;
    vertices.reserve(unit.size());
    for (const Vec2& u : unit) {
        // With UVs from 0.5 to 1, a point at u 0.5 samples 0.75, so atlas parts are filled
        // correctly too.
        const Vec2 uv = uv_min + (uv_max - uv_min) * u;
        vertices.push_back({frame.apply(u * frame.size), uv, c});
        indices.push_back(static_cast<std::uint32_t>(indices.size()));
    }
    list.add_triangles(vertices, indices, sprite, clip);
}

namespace ui {
namespace {

std::vector<Vec2> quad(Vec2 lo, Vec2 hi) { return {lo, {hi.x, lo.y}, hi, lo, hi, {lo.x, hi.y}}; }

// Where the ray from the centre along `dir` leaves the unit square.
Vec2 square_exit(Vec2 dir) {
    // The nearer edge wins: direction (1, 0) leaves at (1, 0.5), and a diagonal one at a corner. A
    // near-zero component counts as never reaching its edge, which avoids dividing by zero.
    const float tx = std::fabs(dir.x) > 1e-6f ? 0.5f / std::fabs(dir.x) : math::kInfinity;
    const float ty = std::fabs(dir.y) > 1e-6f ? 0.5f / std::fabs(dir.y) : math::kInfinity;
    return Vec2(0.5f) + dir * std::min(tx, ty);
}

Vec2 start_direction(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Left: return {-1, 0};
        case FillOrigin::Right: return {1, 0};
        case FillOrigin::Bottom: return {0, 1};
        case FillOrigin::Top: return {0, -1};
    }
    return {0, 1};
}

// A sweep of `amount` turns from the origin's direction. In y-down coordinates a growing angle
// turns clockwise on screen. The corners crossed are added so each triangle stays on one edge.
std::vector<Vec2> radial(FillOrigin origin, bool clockwise, float amount) {
    const Vec2 s = start_direction(origin);
    const float start = std::atan2(s.y, s.x);
    const float sweep = amount * 2.0f * math::kPi;
    const float turn = clockwise ? 1.0f : -1.0f;
    std::vector<float> angles = {0.0f, sweep};
    for (int k = 0; k < 4; ++k) {
        const float corner = (0.25f + 0.5f * static_cast<float>(k)) * math::kPi;  // 45, 135...
        // Each corner's angle is measured from the start in the direction of the sweep and brought
        // into 0 to one full turn, so it compares directly with `sweep`. A clockwise quarter from
        // Top covers 90 degrees and meets only the corner at 45, which gives two triangles.
        // Without that point, one triangle would cut the corner off.
        float a = std::remainder(turn * (corner - start), 2.0f * math::kPi);
        if (a < 0) a += 2.0f * math::kPi;
        if (a > 0 && a < sweep) angles.push_back(a);
    }
    // Corners are found in a fixed order, not the sweep's, and each neighbouring pair below
    // becomes a triangle.
    std::sort(angles.begin(), angles.end());
    std::vector<Vec2> tris;
    const Vec2 c(0.5f);
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const float a0 = start + turn * angles[i];
        const float a1 = start + turn * angles[i + 1];
        tris.push_back(c);
        tris.push_back(square_exit({std::cos(a0), std::sin(a0)}));
        tris.push_back(square_exit({std::cos(a1), std::sin(a1)}));
    }
    return tris;
}

}  // namespace

std::vector<Vec2> fill_triangles(FillMethod method, FillOrigin origin, bool clockwise,
                                 float amount) {
    amount = std::isnan(amount) ? 0.0f : math::clamp01(amount);
    if (amount <= 0.0f) return {};
    switch (method) {
        case FillMethod::Horizontal:
            // Any origin but Right fills from the left, and below any but Top fills from the
            // bottom. With y down, a bottom fill of 0.25 spans y 0.75 to 1.
            if (origin == FillOrigin::Right) return quad({1 - amount, 0}, {1, 1});
            return quad({0, 0}, {amount, 1});
        case FillMethod::Vertical:
            if (origin == FillOrigin::Top) return quad({0, 0}, {1, amount});
            return quad({0, 1 - amount}, {1, 1});
        case FillMethod::Radial360:
            if (amount >= 1.0f) return quad({0, 0}, {1, 1});
            return radial(origin, clockwise, amount);
    }
    return {};
}

float triangles_area(const std::vector<Vec2>& t) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vec2 a = t[i + 1] - t[i];
        const Vec2 b = t[i + 2] - t[i];
        // Half the cross product; the absolute value makes clockwise and counter-clockwise
        // triangles count alike.
        area += 0.5f * std::fabs(a.x * b.y - a.y * b.x);
    }
    return area;
}

}  // namespace ui
}  // namespace engine
