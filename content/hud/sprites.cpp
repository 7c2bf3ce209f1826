/*
 * Draws white textures whose alpha is the coverage of a shape, given as a signed distance from the
 * texture's centre in pixels, with y growing downward. Each public function makes its texture on
 * the first call and then returns the same one, so changing a returned texture changes it for
 * every user.
 */
#include "content/hud/sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace content::sprites {
namespace {

using engine::Vec2;
using engine::Vec4;

// Coverage of a shape by its signed distance in pixels (negative inside), antialiased.
float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

std::shared_ptr<engine::Texture> make(int size, const std::function<float(Vec2)>& distance) {
    auto t = std::make_shared<engine::Texture>(size, size);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples pixel centres: at size 128 the columns run from -63.5 to 63.5, which keeps
            // shapes symmetric.
            const Vec2 p(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half);
            t->set_pixel(x, y, Vec4(1, 1, 1, coverage(distance(p))));
        }
    t->wrap = engine::Texture::Wrap::Clamp;
    return t;
}

float circle(Vec2 p, float r) { return glm::length(p) - r; }

// The half size includes the corner radius: with 62 and 22, the point {62, 0} gives q.x = 22 and a
// distance of 0.
float rounded_box(Vec2 p, Vec2 half, float r) {
    const Vec2 q = glm::abs(p) - half + Vec2(r);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Clamping h gives round ends; w is half the thickness, and a must differ from b or the division
// is by zero.
float segment(Vec2 p, Vec2 a, Vec2 b, float w) {
    const Vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - w;
}

}  // namespace

std::shared_ptr<engine::Texture> disc() {
    static auto t = make(128, [](Vec2 p) { return circle(p, 62); });
    return t;
}

std::shared_ptr<engine::Texture> ring() {
    // The absolute value turns the circle into a band 8 either side of radius 54, so from 46 to
    // 62.
    static auto t = make(128, [](Vec2 p) { return std::abs(circle(p, 54)) - 8; });
    return t;
}

std::shared_ptr<engine::Texture> pad() {
    static auto t = make(128, [](Vec2 p) { return rounded_box(p, Vec2(62), 22); });
    return t;
}

std::shared_ptr<engine::Texture> steering_wheel() {
    // The smallest distance joins the parts. The spokes end near radius 105, inside the rim's 92
    // to 124, so no gap shows.
    static auto t = make(256, [](Vec2 p) {
        float d = std::abs(circle(p, 108)) - 16;                  // the rim
        d = std::min(d, circle(p, 26));                           // the hub
        d = std::min(d, segment(p, {0, 0}, {-104, 20}, 11));      // left spoke
        d = std::min(d, segment(p, {0, 0}, {104, 20}, 11));       // right spoke
        d = std::min(d, segment(p, {0, 0}, {0, 104}, 11));        // lower spoke
        d = std::min(d, segment(p, {-14, -110}, {14, -110}, 6));  // the top mark
        return d;
    });
    return t;
}

std::shared_ptr<engine::Texture> arrow() {
    static auto t = make(128, [](Vec2 p) {
        float d = segment(p, {-40, 0}, {30, 0}, 12);
        d = std::min(d, segment(p, {30, 0}, {-5, -38}, 12));
        return std::min(d, segment(p, {30, 0}, {-5, 38}, 12));
    });
    return t;
}

}  // namespace content::sprites
