/*
 * Maps points between a UI node's own frame and screen pixels. UiFrame works through to_screen:
 * apply() uses it directly, to_local() and vector_to_local() use its inverse, and the bounds and
 * hit test build on these. The free functions hold no state.
 */
#include "engine/ui/rect.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that are apart give a negative difference, cut to 0: x spans 0..10 and 15..20
    // give 10 - 15, so width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Vec2 UiFrame::apply(Vec2 local) const { return Vec2(to_screen * Vec3(local, 1.0f)); }

Vec2 UiFrame::to_local(Vec2 screen) const {
    return Vec2(glm::inverse(to_screen) * Vec3(screen, 1.0f));
}

Vec2 UiFrame::vector_to_local(Vec2 screen_delta) const {
    // The third component 0 leaves out the translation, which must not shift a movement.
    return Vec2(glm::inverse(to_screen) * Vec3(screen_delta, 0.0f));
}

float UiFrame::pixel_scale() const {
    // Columns 0 and 1 are the images of the unit axes, so their lengths are the scales whatever
    // the rotation.
    const float sx = glm::length(Vec2(to_screen[0]));
    const float sy = glm::length(Vec2(to_screen[1]));
    return 0.5f * (sx + sy);
}

void UiFrame::corners(Vec2 (&out)[4]) const {
    out[0] = apply({0, 0});
    out[1] = apply({size.x, 0});
    out[2] = apply({size.x, size.y});
    out[3] = apply({0, size.y});
}

Rect UiFrame::screen_bounds() const {
    Vec2 c[4];
    corners(c);
    Vec2 lo = c[0];
    Vec2 hi = c[0];
    for (const auto& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool UiFrame::contains(Vec2 screen) const {
    // A scale of 0 on an axis has no inverse, so to_local() must not run.
    if (glm::determinant(to_screen) == 0.0f) return false;
    const Vec2 p = to_local(screen);
    return p.x >= 0 && p.y >= 0 && p.x <= size.x && p.y <= size.y;
}

Mat3 translate_2d(Vec2 t) {
    Mat3 m(1.0f);
    m[2] = Vec3(t, 1.0f);
    return m;
}

Mat3 rotate_2d(float degrees) {
    const float r = degrees * math::kDeg2Rad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    Mat3 m(1.0f);
    // Matrices are filled by column: at 90 degrees (1, 0) goes to (0, 1), which is down on screen.
    m[0] = Vec3(c, s, 0);
    m[1] = Vec3(-s, c, 0);
    return m;
}

Mat3 scale_2d(Vec2 s) {
    Mat3 m(1.0f);
    m[0][0] = s.x;
    m[1][1] = s.y;
    return m;
}

}  // namespace engine::ui
