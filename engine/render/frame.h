#pragma once
// One frame as the renderer hands it to a backend: every camera's view with what it sees, the
// lights, the sky and fog, particles, projectors and the 2D list. The frame is built the same
// way whichever backend runs, so what the game can observe never depends on drawing.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/quality.h"
#include "engine/render/render_settings.h"

namespace engine {

/// Up to this many lights reach one object per pixel, and as many again per vertex.
inline constexpr int kMaxObjectLights = 4;

/// One light in world space, its colour already multiplied by its intensity.
struct FrameLight {
    LightType type = LightType::Directional;
    Vec3 position{0, 0, 0};
    /// The way the light shines (the node's forward).
    Vec3 direction{0, 0, 1};
    Vec3 color{1, 1, 1};
    float range = 10.0f;
    /// Cosines of half the spot angle and of the angle where the edge starts to fade.
    float cos_outer = 0.0f;
    float cos_inner = 0.0f;
    std::uint32_t culling_mask = 0xffffffffu;
    LightRenderMode render_mode = LightRenderMode::Auto;
};

/// One submesh of a mesh renderer, placed in the world.
struct FrameObject {
    std::shared_ptr<Mesh> mesh;
    int submesh = 0;
    std::shared_ptr<Material> material;
    Mat4 model{1};
    Bounds world_bounds;
    int layer = 0;
    /// The camera distances from the bounds that draw it (MeshRenderer's).
    float min_view_distance = 0.0f;
    float max_view_distance = std::numeric_limits<float>::infinity();
    /// Indices into FrameData::lights; -1 ends the list.
    std::array<int, kMaxObjectLights> pixel_lights{-1, -1, -1, -1};
    std::array<int, kMaxObjectLights> vertex_lights{-1, -1, -1, -1};
};

/// One live particle of a system, in world space.
struct FrameParticle {
    Vec3 position{0, 0, 0};
    float size = 1.0f;
    float rotation = 0.0f;  // degrees about the view axis
    Vec4 color{1, 1, 1, 1};
};

struct FrameParticles {
    std::shared_ptr<Material> material;
    std::vector<FrameParticle> particles;
    Bounds world_bounds;
    int layer = 0;
};

struct FrameProjector {
    std::shared_ptr<Material> material;
    /// World space to the projector's clip space.
    Mat4 view_projection{1};
    Vec3 position{0, 0, 0};
    Vec3 direction{0, 0, 1};
    Bounds world_bounds;
    std::uint32_t ignore_layers = 0;
};

/// What one camera draws.
struct FrameView {
    Mat4 view{1};
    Mat4 projection{1};
    Vec3 camera_position{0, 0, 0};
    /// Pixels (x, y, width, height) from the bottom-left corner.
    Vec4 viewport{0, 0, 1, 1};
    ClearFlags clear_flags = ClearFlags::Skybox;
    Vec4 background_color{0, 0, 0, 1};
    bool invert_culling = false;
    float far_clip = 1000.0f;
    /// Indices into FrameData::objects: opaque front to back, blended back to front.
    std::vector<int> opaque;
    std::vector<int> blended;
    /// Indices into FrameData::particles, back to front.
    std::vector<int> particles;
    /// Indices into FrameData::projectors.
    std::vector<int> projectors;
};

/// The sky a view clears to (ClearFlags::Skybox).
struct FrameSky {
    Vec4 top{0, 0, 0, 1};
    Vec4 horizon{0, 0, 0, 1};
    Vec4 ground{0, 0, 0, 1};
    /// A panorama around the view (longitude along u, v = 0 straight down), or null.
    std::shared_ptr<Texture> panorama;
    Vec4 panorama_tint{1, 1, 1, 1};
    /// The brightest directional light, drawn as a sun disc when `sun_size` > 0.
    Vec3 sun_direction{0, -1, 0};
    Vec3 sun_color{0, 0, 0};
    float sun_size = 0.0f;
};

struct FrameData {
    int width = 1;
    int height = 1;
    std::int64_t frame = 0;
    QualityLevel quality;
    Vec3 ambient{0, 0, 0};
    FogSettings fog;
    FrameSky sky;
    std::vector<FrameLight> lights;
    std::vector<FrameObject> objects;
    std::vector<FrameParticles> particles;
    std::vector<FrameProjector> projectors;
    std::vector<FrameView> views;
    /// The 2D pass, drawn over every view.
    DrawList2D ui;

    /// Triangles the views draw (objects counted once per view).
    std::int64_t triangle_count() const;
};

}  // namespace engine
