#pragma once
// A camera draws the scene from its node: +Z is the view direction, +Y up, +X right. Cameras
// draw in order of `depth` (lower first; equal depths in the order they were switched on),
// each into its viewport rectangle of the screen.
//
// Screen points are in pixels from the bottom-left corner of the screen; viewport points are
// 0..1 over the camera's rectangle. The projection matrix maps camera space (our axes) to
// OpenGL clip space; a mirror scales it by (-1, 1, 1) and sets `invert_culling`.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/mathf.h"

namespace engine {

class Renderer;

/// What a camera does with the pixels of its rectangle before it draws.
enum class ClearFlags {
    Skybox,      ///< the sky (RenderSettings), depth cleared
    SolidColor,  ///< `background_color`, depth cleared
    DepthOnly,   ///< keeps the colour of cameras drawn before it
    Nothing,     ///< keeps colour and depth
};

/// A line from a screen point into the scene.
struct ScreenRay {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};
    Vec3 point(float distance) const { return origin + direction * distance; }
};

class Camera final : public Component {
public:
    /// Vertical field of view in degrees.
    float field_of_view = 60.0f;
    float near_clip = 0.3f;
    float far_clip = 1000.0f;
    bool orthographic = false;
    /// Half the view height in metres when orthographic.
    float orthographic_size = 5.0f;
    /// Viewport (x, y, width, height) as 0..1 of the screen, from the bottom-left corner.
    Vec4 rect{0, 0, 1, 1};
    float depth = 0.0f;
    ClearFlags clear_flags = ClearFlags::Skybox;
    Vec4 background_color{0.19f, 0.30f, 0.47f, 1.0f};
    /// Layers drawn: bit n draws layer n.
    std::uint32_t culling_mask = 0xffffffffu;
    /// Front faces turn the other way (a mirror's flipped projection).
    bool invert_culling = false;

    /// The enabled camera tagged "MainCamera" (the first one switched on), or null.
    static Camera* main();
    /// Every enabled camera in drawing order.
    static std::vector<Camera*> all();

    /// Width over height of the pixel rectangle.
    float aspect() const;
    /// The viewport in screen pixels (x, y, width, height), from the bottom-left corner.
    Vec4 pixel_rect() const;

    /// The projection in use: the override when set, else from the fields above.
    Mat4 projection_matrix() const;
    /// Overrides the projection until reset_projection_matrix().
    void set_projection_matrix(const Mat4& m) { projection_override_ = m; }
    void reset_projection_matrix() { projection_override_.reset(); }
    bool has_projection_override() const { return projection_override_.has_value(); }
    /// World space to camera space (the node's pose without scale).
    Mat4 world_to_camera_matrix() const;
    Mat4 camera_to_world_matrix() const;

    /// World point to screen pixels; z is the distance in front of the camera.
    Vec3 world_to_screen_point(const Vec3& p) const;
    /// World point to 0..1 over the viewport; z is the distance in front of the camera.
    Vec3 world_to_viewport_point(const Vec3& p) const;
    /// Screen pixels and a distance in front of the camera to a world point.
    Vec3 screen_to_world_point(const Vec3& p) const;
    Vec3 viewport_to_world_point(const Vec3& p) const;
    /// The ray from the near plane through a screen point.
    ScreenRay screen_point_to_ray(const Vec2& p) const;

    void on_switch_on() override;
    void on_switch_off() override;

private:
    Vec3 viewport_to_eye(const Vec2& ndc, float distance) const;
    std::optional<Mat4> projection_override_;
    Renderer* renderer_ = nullptr;
};

}  // namespace engine
