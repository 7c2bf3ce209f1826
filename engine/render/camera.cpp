/*
 * Finds the enabled cameras and converts points between world, viewport and screen space. World
 * points pass through the inverse of the camera's transform into an eye space that looks along +z,
 * then through the projection; the way back uses the inverse projection and then the transform.
 * pixel_rect() ties viewport to screen coordinates and supplies the aspect ratio.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/application.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

constexpr std::string_view kMainCameraTag = "MainCamera";

bool draws_now(const Camera& c) { return !c.is_destroyed() && c.is_active_and_enabled(); }

std::vector<Camera*> enabled_cameras() {
    if (Renderer* r = Renderer::current()) {
        std::vector<Camera*> out;
        for (Camera* c : r->cameras().items())
            if (draws_now(*c)) out.push_back(c);
        return out;
    }
    // No renderer runs (a bare fixture): look through the scene.
    std::vector<Camera*> out;
    if (!Engine::try_current()) return out;
    for (Camera* c : find_all<Camera>())
        if (draws_now(*c)) out.push_back(c);
    return out;
}

}  // namespace

Camera* Camera::main() {
    // Among several tagged cameras the first in list order wins; depth plays no part.
    for (Camera* c : enabled_cameras())
        if (c->node().compare_tag(kMainCameraTag)) return c;
    return nullptr;
}

std::vector<Camera*> Camera::all() {
    auto cameras = enabled_cameras();
    // The stable sort keeps cameras of equal depth in list order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

Vec4 Camera::pixel_rect() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // The edges are clamped, not the size, so a rect partly off screen keeps only the part on it:
    // x -0.25 and width 0.5 on a screen 800 wide give x 0 and width 200.
    const float x0 = math::clamp01(rect.x), y0 = math::clamp01(rect.y);
    const float x1 = math::clamp01(rect.x + rect.z), y1 = math::clamp01(rect.y + rect.w);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

float Camera::aspect() const {
    const Vec4 r = pixel_rect();
    return r.w > 0.0f ? r.z / r.w : 1.0f;
}

Mat4 Camera::projection_matrix() const {
    if (projection_override_) return *projection_override_;
    // A near plane at 0, a far plane equal to it or an aspect of 0 would make the projection
    // divide by zero or lose its inverse, which the unprojecting methods need.
    const float n = std::max(near_clip, 1e-4f);
    const float f = std::max(far_clip, n + 1e-3f);
    const float a = std::max(aspect(), 1e-4f);
    if (orthographic) {
        // The size is half the height: size 5 at aspect 2 shows 20 by 10 units.
        const float h = orthographic_size;
        return glm::orthoLH_NO(-h * a, h * a, -h, h, n, f);
    }
    return glm::perspectiveLH_NO(math::clamp(field_of_view, 0.1f, 179.0f) * math::kDeg2Rad, a, n,
                                 f);
}

Mat4 Camera::camera_to_world_matrix() const {
    const Transform& t = transform();
    // Scale is left out, so eye-space distances stay in world units.
    return glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
}

Mat4 Camera::world_to_camera_matrix() const { return glm::inverse(camera_to_world_matrix()); }

Vec3 Camera::world_to_viewport_point(const Vec3& p) const {
    const Vec3 eye = Vec3(world_to_camera_matrix() * Vec4(p, 1.0f));
    const Vec4 clip = projection_matrix() * Vec4(eye, 1.0f);
    // In perspective, w is 0 for a point in the camera's own plane.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // z is the eye-space depth in world units, not the clip depth; it is negative behind the
    // camera.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, eye.z};
}

Vec3 Camera::world_to_screen_point(const Vec3& p) const {
    const Vec3 v = world_to_viewport_point(p);
    const Vec4 r = pixel_rect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

// The camera-space point `distance` in front of the camera on the line through the viewport
// point whose clip coordinates are `ndc`; works for any projection (mirrors, orthographic).
Vec3 Camera::viewport_to_eye(const Vec2& ndc, float distance) const {
    // Unprojects the point on the near (-1) and far (1) planes, then follows that line to the
    // wanted depth. With planes at 1 and 101 and distance 26, t is 0.25. t is not clamped, so
    // depths outside the planes extend the line.
    const Mat4 inv = glm::inverse(projection_matrix());
    Vec4 a = inv * Vec4(ndc, -1.0f, 1.0f);
    Vec4 b = inv * Vec4(ndc, 1.0f, 1.0f);
    const Vec3 near_p = Vec3(a) / a.w;
    const Vec3 far_p = Vec3(b) / b.w;
    const float span = far_p.z - near_p.z;
    const float t = std::abs(span) > 1e-12f ? (distance - near_p.z) / span : 0.0f;
    return near_p + (far_p - near_p) * t;
}

Vec3 Camera::viewport_to_world_point(const Vec3& p) const {
    const Vec3 eye = viewport_to_eye(Vec2(p.x * 2.0f - 1.0f, p.y * 2.0f - 1.0f), p.z);
    return Vec3(camera_to_world_matrix() * Vec4(eye, 1.0f));
}

Vec3 Camera::screen_to_world_point(const Vec3& p) const {
    const Vec4 r = pixel_rect();
    // An axis without pixels maps to viewport 0 instead of dividing by zero.
    const float vx = r.z > 0.0f ? (p.x - r.x) / r.z : 0.0f;
    const float vy = r.w > 0.0f ? (p.y - r.y) / r.w : 0.0f;
    return viewport_to_world_point({vx, vy, p.z});
}

ScreenRay Camera::screen_point_to_ray(const Vec2& p) const {
    const Vec4 r = pixel_rect();
    const Vec2 ndc((r.z > 0.0f ? (p.x - r.x) / r.z : 0.0f) * 2.0f - 1.0f,
                   (r.w > 0.0f ? (p.y - r.y) / r.w : 0.0f) * 2.0f - 1.0f);
    const Mat4 inv = glm::inverse(projection_matrix());
    const Vec4 a = inv * Vec4(ndc, -1.0f, 1.0f);
    const Vec4 b = inv * Vec4(ndc, 1.0f, 1.0f);
    const Mat4 to_world = camera_to_world_matrix();
    // The ray starts on the near plane, not at the camera's position. Aiming at the far-plane
    // point also gives orthographic cameras their parallel rays.
    const Vec3 from = Vec3(to_world * Vec4(Vec3(a) / a.w, 1.0f));
    const Vec3 to = Vec3(to_world * Vec4(Vec3(b) / b.w, 1.0f));
    return {from, math::normalize(to - from)};
}

void Camera::on_switch_on() {
    renderer_ = Renderer::current();
    // Without a renderer nothing is registered, and enabled_cameras() searches the scene instead.
    if (renderer_) renderer_->cameras().add(this);
}

void Camera::on_switch_off() {
    if (renderer_) renderer_->cameras().remove(this);
    renderer_ = nullptr;
}

}  // namespace engine
