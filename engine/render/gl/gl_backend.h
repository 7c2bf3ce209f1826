#pragma once
// The OpenGL 3.3 backend: a forward renderer into a framebuffer object of the frame's size.
//
// Per view, in this order: clear (sky, colour, depth or nothing) within the viewport; opaque
// surfaces front to back, lit per pixel by the object's pixel lights and per vertex by the
// rest, with fog; projectors over the opaque surfaces they reach; blended surfaces back to
// front; particles as camera-facing quads. The 2D list goes over all views at the end.
//
// Our world is left-handed (+Z forward into the screen) and our projections map it straight
// into OpenGL's clip space, so no axis is flipped; what changes is the winding: our fronts are
// clockwise on screen, and a view with inverted culling (a mirror) takes counter-clockwise.

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/gl/egl_context.h"
#include "engine/render/gl/frame_pace.h"
#include "engine/render/gl/gl_state.h"
#include "engine/render/gl/gpu_cache.h"
#include "engine/render/gl/program.h"
#include "engine/render/gl/surface_programs.h"
#include "engine/render/render_backend.h"

namespace engine::gl {

/// A vertex buffer rewritten every time it is drawn (particles, the 2D list).
struct StreamBuffer {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    void create();
    void destroy();
    void upload(GlState& state, const void* data, std::size_t bytes, const std::uint32_t* index,
                std::size_t index_count);
};

// Uniform locations, looked up once when the programs are built.
struct SkyUniforms {
    GLint inverse_view_projection = -1, top = -1, horizon = -1, ground = -1, sun = -1,
          sun_color = -1, tint = -1, panorama = -1;
};
struct ParticleUniforms {
    GLint view_projection = -1, camera_position = -1, texture = -1, color = -1;
    FogUniforms fog;
};
struct ProjectorUniforms {
    GLint view_projection = -1, texture = -1, mode = -1, projector = -1, projector_direction = -1,
          color = -1, model = -1, normal_matrix = -1;
};
struct UiUniforms {
    GLint screen = -1, texture = -1;
};

class GlBackend final : public RenderBackend {
public:
    /// A backend drawing in `context`, or (null) in the context current on this thread.
    static std::unique_ptr<GlBackend> create(std::unique_ptr<EglContext> context);
    ~GlBackend() override;

    bool draws() const override { return true; }
    void draw(const FrameData& frame) override;
    void present_to_window(int width, int height) override;
    bool read_pixels(FrameImage& out) override;

private:
    GlBackend() = default;
    bool init();
    void find_uniforms();
    bool make_current();
    bool ensure_target(int width, int height);
    void draw_view(const FrameData& f, const FrameView& v);
    void clear_view(const FrameView& v);
    void draw_sky(const FrameData& f, const FrameView& v);
    void begin_surfaces(const FrameData& f, const FrameView& v);
    void draw_object(const FrameData& f, const FrameObject& o);
    void draw_projectors(const FrameData& f, const FrameView& v);
    void draw_particles(const FrameData& f, const FrameView& v, const FrameParticles& p);
    void draw_ui(const FrameData& f);
    /// Makes the surface variant `o` needs current, with the view's and the frame's values.
    bool use_surface(const FrameData& f, const FrameObject& o);
    void set_lights(const FrameData& f, const std::array<int, kMaxObjectLights>& which, bool pixel);
    void set_blend(ShaderKind kind);
    void set_fog(Program& program, const FogUniforms& u, const FrameData& f, ShaderKind kind);
    /// Counts `triangles` just drawn, and hands what is queued to the rasteriser once enough is.
    void queued(std::size_t triangles);

    std::unique_ptr<EglContext> context_;
    GlState state_;
    SurfacePrograms surfaces_;
    // The surface variant in use, and the view being drawn.
    Program* surface_ = nullptr;
    const SurfaceUniforms* surface_at_ = nullptr;
    const FrameView* view_ = nullptr;
    // The sky with a panorama (1) and with colours only (0).
    std::unique_ptr<Program> sky_[2];
    std::unique_ptr<Program> particle_;
    std::unique_ptr<Program> projector_;
    std::unique_ptr<Program> ui_;
    SkyUniforms sky_at_[2];
    ParticleUniforms particle_at_;
    ProjectorUniforms projector_at_;
    UiUniforms ui_at_;
    std::unique_ptr<MeshCache> meshes_;
    std::unique_ptr<TextureCache> textures_;
    StreamBuffer particle_buffer_;
    StreamBuffer ui_buffer_;
    std::shared_ptr<Texture> particle_texture_;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    GLuint empty_vao_ = 0;
    // Rows as OpenGL reads them (bottom-up), kept between read-backs.
    std::vector<std::uint8_t> readback_;
    int width_ = 0;
    int height_ = 0;
    // The largest framebuffer this context can draw into, from its limits.
    int max_width_ = 0;
    int max_height_ = 0;
    // The framebuffer of width_ x height_ is complete: frames can be drawn and read back.
    bool target_ok_ = false;
    bool drawn_ = false;
    bool reported_error_ = false;
    std::int64_t frames_ = 0;
    // Triangles drawn since the last flush.
    std::size_t unflushed_ = 0;
    FramePace pace_;
};

}  // namespace engine::gl
