/*
 * Draws a frame description into an offscreen framebuffer, which can then be blitted to a window
 * or read back as an image. Each view is cleared and drawn as opaque surfaces, projectors, sky,
 * blended surfaces and particles; the 2D list goes over the finished views. Most state changes
 * pass through one shared state tracker, which is reset at the start of a frame because others may
 * have used the context. Reading and presenting depend on a frame having been drawn at the current
 * target size. The backend either owns an EGL context or, without one, relies on the window's
 * context being current.
 */
#include "engine/render/gl/gl_backend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <new>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/gl/shaders.h"

namespace engine::gl {
namespace {

// Caches drop what the game no longer holds every this many frames.
constexpr int kCollectEvery = 120;

// The software rasteriser's threads start on a frame's triangles only when the driver is
// flushed; until then the main thread bins them alone. Handing them over in batches of about
// this many lets the threads rasterise one batch while the next is binned.
// A city frame at 1280 x 800 has 30 to 50 thousand.
constexpr std::size_t kTrianglesPerFlush = 6000;

// Makes the white disc used for particles without a texture. Alpha follows a smoothstep from the
// centre to the rim: at half the radius a is 0.5 and alpha is 0.25 * 2 = 0.5, while the corners
// lie beyond the rim and get 0.
std::shared_ptr<Texture> make_soft_disc() {
    constexpr int kSize = 32;
    auto t = std::make_shared<Texture>(kSize, kSize);
    t->name = "particle";
    t->wrap = Texture::Wrap::Clamp;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // The half texel samples pixel centres, so columns 0 and 31 land at -0.96875 and
            // +0.96875 and the disc is symmetric.
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = math::clamp01(1.0f - r);
            t->set_pixel(x, y, Vec4(1, 1, 1, a * a * (3.0f - 2.0f * a)));
        }
    }
    return t;
}

// The inverse transpose keeps normals perpendicular to their surface under uneven scale: a scale
// of (2, 1, 1) becomes (0.5, 1, 1). The result is not normalised.
Mat3 normal_matrix(const Mat4& model) {
    const Mat3 m(model);
    // A flattened model has no inverse, so its matrix is used as it is instead of yielding
    // infinities. A uniform scale of 0.00005 has a determinant of 1.25e-13 and takes this path
    // too.
    if (std::abs(glm::determinant(m)) < 1e-12f) return m;
    return glm::inverseTranspose(m);
}

GLint to_pixels(float v) { return static_cast<GLint>(std::lround(v)); }

bool is_opaque(ShaderKind kind) { return !is_blended(kind); }

// The lights of a list that ends at its first -1.
int light_count(const std::array<int, kMaxObjectLights>& which) {
    // The list 4, 0, -1 gives 2; whatever follows the first negative entry is ignored.
    int n = 0;
    while (n < kMaxObjectLights && which[static_cast<std::size_t>(n)] >= 0) ++n;
    return n;
}

// The pixels of `viewport` that world box `b` can cover, for a scissor; the whole viewport
// when a corner lies behind the camera.
Vec4 screen_rect(const Bounds& b, const Mat4& view_projection, const Vec4& viewport) {
    // Starting with the bounds inside out lets the first corner set both of them.
    Vec2 lo(1e30f), hi(-1e30f);
    // The three low bits of i choose the sign on each axis: i = 5 is the corner at +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner =
            b.center + b.extents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const Vec4 clip = view_projection * Vec4(corner, 1.0f);
        // Dividing by a w that is zero or negative would blow up or mirror the corner, so the box
        // gives no usable limit here.
        if (clip.w <= 1e-4f) return viewport;
        const Vec2 ndc = Vec2(clip) / clip.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    // A box wholly to one side has both bounds clamped to the same edge. With a viewport edge on a
    // whole pixel that leaves a width or height of 0, which draw_projectors skips.
    lo = glm::clamp(lo, Vec2(-1), Vec2(1));
    hi = glm::clamp(hi, Vec2(-1), Vec2(1));
    const Vec2 origin(viewport.x, viewport.y), size(viewport.z, viewport.w);
    // Maps -1..1 to pixels: in a viewport 800 wide starting at 0, x from -0.5 to 0.25 becomes 200
    // to 500.
    const Vec2 a = origin + (lo * 0.5f + 0.5f) * size;
    const Vec2 z = origin + (hi * 0.5f + 0.5f) * size;
    // Rounding outwards keeps partly covered pixels: 10.4 to 20.2 becomes a start of 10 and a
    // width of 11.
    return {std::floor(a.x), std::floor(a.y), std::ceil(z.x) - std::floor(a.x),
            std::ceil(z.y) - std::floor(a.y)};
}

}  // namespace

void StreamBuffer::create() {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vertices);
    glGenBuffers(1, &indices);
}

// Needs the context that made the objects to be current. Zeroing the names makes a second call do
// nothing.
void StreamBuffer::destroy() {
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vertices) glDeleteBuffers(1, &vertices);
    if (indices) glDeleteBuffers(1, &indices);
    vao = vertices = indices = 0;
}

// Replaces both buffers' contents and leaves the vertex array and the vertex buffer bound, so the
// caller can set its attribute pointers right after. New storage for each upload means draws still
// queued keep the data they were issued with.
void StreamBuffer::upload(GlState& state, const void* data, std::size_t bytes,
                          const std::uint32_t* index, std::size_t index_count) {
    // The index buffer binding belongs to the vertex array, so binding it before this line would
    // alter whichever mesh's array was bound last.
    state.bind_vertex_array(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(index_count * sizeof(std::uint32_t)), index,
                 GL_STREAM_DRAW);
}

// Takes ownership of the context; null means that the window's context is already current. It has
// to be current before init(), which calls OpenGL straight away. On failure the half-built backend
// is destroyed, so the destructor must cope with members that are still empty.
std::unique_ptr<GlBackend> GlBackend::create(std::unique_ptr<EglContext> context) {
    std::unique_ptr<GlBackend> b(new GlBackend());
    b->context_ = std::move(context);
    if (!b->make_current() || !b->init()) return nullptr;
    return b;
}

// Deleting GL objects needs a current context, so the members that hold them are emptied here in
// the body, while context_ still exists, and not left to the member destructors.
GlBackend::~GlBackend() {
    if (!make_current()) return;
    surfaces_ = {};
    for (auto& sky : sky_) sky.reset();
    particle_.reset();
    projector_.reset();
    ui_.reset();
    meshes_.reset();
    textures_.reset();
    particle_buffer_.destroy();
    ui_buffer_.destroy();
    if (empty_vao_) glDeleteVertexArrays(1, &empty_vao_);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

// Looks the uniform locations up once so that drawing does not search by name. The values fill the
// structs by position, so the order of the names must match the order of the struct's members.
void GlBackend::find_uniforms() {
    // Index 0 is the gradient sky and 1 the panorama, in both arrays, so draw_sky can pick program
    // and locations with one number.
    for (int i = 0; i < 2; ++i) {
        Program& k = *sky_[i];
        sky_at_[i] = {k.uniform("u_inverse_view_projection"),
                      k.uniform("u_top"),
                      k.uniform("u_horizon"),
                      k.uniform("u_ground"),
                      k.uniform("u_sun"),
                      k.uniform("u_sun_color"),
                      k.uniform("u_tint"),
                      k.uniform("u_panorama")};
    }
    Program& q = *particle_;
    particle_at_ = {q.uniform("u_view_projection"),
                    q.uniform("u_camera_position"),
                    q.uniform("u_texture"),
                    q.uniform("u_color"),
                    {q.uniform("u_fog"), q.uniform("u_fog_color")}};
    Program& j = *projector_;
    projector_at_ = {j.uniform("u_view_projection"),
                     j.uniform("u_texture"),
                     j.uniform("u_mode"),
                     j.uniform("u_projector"),
                     j.uniform("u_projector_direction"),
                     j.uniform("u_color"),
                     j.uniform("u_model"),
                     j.uniform("u_normal_matrix")};
    ui_at_ = {ui_->uniform("u_screen"), ui_->uniform("u_texture")};
}

bool GlBackend::make_current() { return context_ ? context_->make_current() : true; }

bool GlBackend::init() {
    // libepoxy gives the version as ten times the major plus the minor number: 33 is 3.3, and 21
    // would be reported as 2.1.
    if (epoxy_gl_version() < 33) {
        log::warning(cat("OpenGL 3.3 is needed; this context has ", epoxy_gl_version() / 10, ".",
                         epoxy_gl_version() % 10));
        return false;
    }
    // Both skies share their sources; the define put before the fragment source selects the
    // variant.
    sky_[0] = Program::build("sky", {shaders::kSkyVertex},
                             {"#define PANORAMA 0\n", shaders::kSkyFragment});
    sky_[1] = Program::build("sky", {shaders::kSkyVertex},
                             {"#define PANORAMA 1\n", shaders::kSkyFragment});
    particle_ = Program::build("particles", {shaders::kParticleVertex},
                               {shaders::kFog, shaders::kParticleFragment});
    projector_ =
        Program::build("projector", {shaders::kProjectorVertex}, {shaders::kProjectorFragment});
    ui_ = Program::build("2d", {shaders::kUiVertex}, {shaders::kUiFragment});
    // One missing program fails the whole backend. That is why find_uniforms() and the drawing
    // methods can use the programs without checking for null.
    if (!surfaces_.check() || !sky_[0] || !sky_[1] || !particle_ || !projector_ || !ui_)
        return false;
    find_uniforms();
    meshes_ = std::make_unique<MeshCache>(state_);
    textures_ = std::make_unique<TextureCache>(state_);
    particle_texture_ = make_soft_disc();
    particle_buffer_.create();
    ui_buffer_.create();
    // The core profile refuses to draw without a vertex array bound, even when no attributes are
    // read, as for the sky.
    glGenVertexArrays(1, &empty_vao_);
    GLint renderbuffer = 0, viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    // A frame must fit both limits, so the smaller one counts: a renderbuffer limit of 16384 and a
    // viewport limit of 8192 allow 8192.
    max_width_ = std::min(renderbuffer, viewport[0]);
    max_height_ = std::min(renderbuffer, viewport[1]);
    return true;
}

// A frame the context cannot hold is refused with one error line per size, and so is a
// framebuffer the driver leaves incomplete: nothing is drawn or read from it, so a screenshot
// fails instead of writing an empty picture.
bool GlBackend::ensure_target(int width, int height) {
    // The same size gives the remembered answer, so a refused size is neither tried nor logged
    // again until the size changes.
    if (framebuffer_ && width == width_ && height == height_) return target_ok_;
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
    }
    // The size is stored before the attempt so that a failure is remembered with it. Clearing
    // drawn_ blocks reading and presenting until a frame has been drawn at the new size.
    width_ = width;
    height_ = height;
    target_ok_ = false;
    drawn_ = false;
    if (width > max_width_ || height > max_height_) {
        log::error(cat("offscreen drawing: a ", width, " x ", height,
                       " frame is larger than this renderer supports (at most ", max_width_, " x ",
                       max_height_, ")"));
        return false;
    }
    // Empties out older errors, so that the one read after the storage calls belongs to them.
    while (glGetError() != GL_NO_ERROR) {}
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    const GLenum storage = glGetError();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (storage != GL_NO_ERROR ||
        glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log::error(cat("offscreen drawing: the ", width, " x ", height,
                       " framebuffer is not complete (OpenGL error ", storage, ")"));
        return false;
    }
    target_ok_ = true;
    return true;
}

// Draws one frame from start to end; nothing is drawn if the context or the target is not
// available. Everything after the state reset assumes that the tracker knows nothing about the
// context.
void GlBackend::draw(const FrameData& f) {
    if (!make_current()) return;
    // A frame of zero size, or less, is drawn as 1 x 1 because the framebuffer needs some extent.
    const int w = std::max(f.width, 1), h = std::max(f.height, 1);
    if (!ensure_target(w, h)) return;
    // Someone else may have set state in this context since our last frame (a window's).
    state_.reset();
    // ensure_target() returns early for an unchanged size without binding anything, so the
    // framebuffer is bound here for each frame.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    state_.viewport(0, 0, w, h);
    // glClear obeys the scissor, the depth mask and the colour mask, so all three are opened up
    // before the clear.
    state_.set(GL_SCISSOR_TEST, false);
    state_.depth_mask(true);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Pixels no camera covers stay black.
    state_.clear_color(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    textures_->set_anisotropy(f.quality.anisotropy);
    for (const FrameView& v : f.views) draw_view(f, v);
    draw_ui(f);
    // With no vertex array bound, a later index buffer binding cannot change one of ours.
    state_.bind_vertex_array(0);
    drawn_ = true;
    // The counter is raised first, so the first collection comes at frame 120 and not at the first
    // frame.
    if (++frames_ % kCollectEvery == 0) {
        meshes_->collect();
        textures_->collect();
    }
    if (context_) pace_.end_frame();  // offscreen: nothing swaps
    // The flag keeps an error that recurs each frame from filling the log: one warning per
    // backend.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR && !reported_error_) {
        reported_error_ = true;
        log::warning(cat("OpenGL reported error ", error, " while drawing"));
    }
}

// Draws one camera's view inside its own rectangle. The order matters: projectors redraw opaque
// surfaces, the sky fills what those left, and blended surfaces need both behind them.
void GlBackend::draw_view(const FrameData& f, const FrameView& v) {
    state_.viewport(to_pixels(v.viewport.x), to_pixels(v.viewport.y), to_pixels(v.viewport.z),
                    to_pixels(v.viewport.w));
    // glClear ignores the viewport but obeys the scissor, so the scissor must be set before
    // clear_view() or the clear would wipe the other views.
    state_.scissor(to_pixels(v.viewport.x), to_pixels(v.viewport.y), to_pixels(v.viewport.z),
                   to_pixels(v.viewport.w));
    state_.set(GL_SCISSOR_TEST, true);
    clear_view(v);
    state_.set(GL_DEPTH_TEST, true);
    state_.depth_func(GL_LESS);
    // Clockwise triangles face the front. A view that asks for inverted culling, as a mirrored one
    // must, has its winding reversed.
    state_.front_face(v.invert_culling ? GL_CCW : GL_CW);
    state_.cull_face(GL_BACK);
    begin_surfaces(f, v);
    for (int i : v.opaque) draw_object(f, f.objects[static_cast<std::size_t>(i)]);
    if (!v.projectors.empty()) draw_projectors(f, v);
    // The sky after the opaque surfaces, at the far plane: only the pixels they left are shaded.
    if (v.clear_flags == ClearFlags::Skybox) draw_sky(f, v);
    // Blended surfaces mix with what is already in the framebuffer, so they wait for the opaque
    // surfaces and the sky. They are drawn in the order given by the list.
    begin_surfaces(f, v);
    for (int i : v.blended) draw_object(f, f.objects[static_cast<std::size_t>(i)]);
    for (int i : v.particles) draw_particles(f, v, f.particles[static_cast<std::size_t>(i)]);
    state_.depth_mask(true);
    state_.set(GL_BLEND, false);
    state_.set(GL_SCISSOR_TEST, false);
}

void GlBackend::clear_view(const FrameView& v) {
    // With depth writes off, glClear would leave the old depth in place.
    state_.depth_mask(true);
    switch (v.clear_flags) {
        case ClearFlags::Skybox: glClear(GL_DEPTH_BUFFER_BIT); break;  // the sky comes later
        case ClearFlags::SolidColor:
            state_.clear_color(v.background_color.r, v.background_color.g, v.background_color.b,
                               v.background_color.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        // Keeps the colours of earlier views, so this one is laid over them with fresh depth.
        case ClearFlags::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
        case ClearFlags::Nothing: break;
    }
}

void GlBackend::draw_sky(const FrameData& f, const FrameView& v) {
    const FrameSky& s = f.sky;
    const int panorama = s.panorama ? 1 : 0;
    Program& p = *sky_[panorama];
    const SkyUniforms& u = sky_at_[panorama];
    state_.use_program(p.id());
    // Cutting the view down to its rotation drops the camera's position, so the sky stays put as
    // the camera moves.
    const Mat4 rotation_only = Mat4(Mat3(v.view));
    // The inverse takes a point on the screen back to a direction in the world, from which the sky
    // is coloured.
    const Mat4 inverse = glm::inverse(v.projection * rotation_only);
    p.set(u.inverse_view_projection, inverse);
    p.set(u.top, Vec3(s.top));
    p.set(u.horizon, Vec3(s.horizon));
    p.set(u.ground, Vec3(s.ground));
    // A black sun gets size 0, whatever size the sky asks for.
    const float sun = s.sun_color != Vec3(0) ? s.sun_size : 0.0f;
    p.set(u.sun, Vec4(s.sun_direction, sun));
    p.set(u.sun_color, s.sun_color);
    p.set(u.tint, Vec3(s.panorama_tint));
    p.set(u.panorama, 0);
    if (s.panorama) textures_->bind(s.panorama, 0);
    state_.set(GL_DEPTH_TEST, true);
    // Sky at the far plane has the same depth as a cleared pixel, so GL_LESS would reject it
    // everywhere.
    state_.depth_func(GL_LEQUAL);
    state_.depth_mask(false);
    state_.set(GL_BLEND, false);
    state_.set(GL_CULL_FACE, false);
    state_.bind_vertex_array(empty_vao_);
    // No vertex data is bound: the vertex shader has to make the three positions by itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    state_.depth_func(GL_LESS);
    state_.depth_mask(true);
}

void GlBackend::set_fog(Program& p, const FogUniforms& u, const FrameData& f, ShaderKind kind) {
    const FogSettings& fog = f.fog;
    float mode = 0.0f;
    if (fog.enabled) {
        // The shader's modes are 0 for none, 1 for linear, 2 for exponential and 3 for the
        // remaining mode. use_surface() numbers its fog variants the same way, so the two must
        // change together.
        mode = fog.mode == FogMode::Linear ? 1.0f : fog.mode == FogMode::Exponential ? 2.0f : 3.0f;
    }
    p.set(u.fog, Vec4(mode, fog.density, fog.start, fog.end));
    // Fog fades what adds light to nothing and what darkens to no change.
    Vec3 color(fog.color);
    if (kind == ShaderKind::Additive) color = Vec3(0);
    if (kind == ShaderKind::Multiply) color = Vec3(1);
    p.set(u.fog_color, color);
}

// Sets the view that use_surface() reads its matrices from, and forgets the last surface program.
// It must run before draw_object(); the view is kept by pointer and has to outlive the pass.
void GlBackend::begin_surfaces(const FrameData&, const FrameView& v) {
    view_ = &v;
    surface_ = nullptr;
    surface_at_ = nullptr;
}

// Works out the shader variant from the material, the object's lights and the fog, then binds it
// and sends the values shared by the view. On success surface_ and surface_at_ point at it for
// set_lights() and draw_object(). False means there is no program and the object must be skipped.
bool GlBackend::use_surface(const FrameData& f, const FrameObject& o) {
    const Material& m = *o.material;
    SurfaceVariant want;
    want.lit = is_lit(m.kind);
    want.textured = m.main_texture != nullptr;
    want.cutout = m.kind == ShaderKind::Cutout;
    // Unlit materials keep the default light counts, so objects that differ only in their lights
    // do not ask for different variants.
    if (want.lit) {
        want.pixel_lights = light_count(o.pixel_lights);
        want.vertex_lights = light_count(o.vertex_lights);
    }
    want.specular = want.pixel_lights > 0 && m.smoothness > 0.0f;
    // Assumed true once there is a pixel light, then withdrawn by the loop: a directional and a
    // point light together give false.
    want.sun_only = want.pixel_lights > 0;
    for (int index : o.pixel_lights)
        if (index >= 0 && f.lights[static_cast<std::size_t>(index)].type != LightType::Directional)
            want.sun_only = false;
    if (f.fog.enabled)
        want.fog = f.fog.mode == FogMode::Linear ? 1 : f.fog.mode == FogMode::Exponential ? 2 : 3;
    SurfacePrograms::Entry* e = surfaces_.get(want);
    if (!e) return false;
    Program& p = *e->program;
    const SurfaceUniforms& u = e->at;
    surface_ = &p;
    surface_at_ = &u;
    state_.use_program(p.id());
    // Each variant remembers what it was given, so these are only sent when they change.
    p.set(u.view_projection, Mat4(view_->projection * view_->view));
    p.set(u.ambient, f.ambient);
    p.set(u.camera_position, view_->camera_position);
    p.set(u.texture, 0);
    set_fog(p, u.fog, f, m.kind);
    return true;
}

// Sets blending and depth writes together. Blended kinds still test depth but do not write it, so
// they cannot hide something blended that is drawn after them.
void GlBackend::set_blend(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Transparent:
        case ShaderKind::UnlitTransparent:
            state_.set(GL_BLEND, true);
            // An alpha of 0.25 gives a quarter of the new colour and three quarters of the old.
            state_.blend_func(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            state_.depth_mask(false);
            break;
        case ShaderKind::Additive:
            state_.set(GL_BLEND, true);
            // Adds the colour scaled by its alpha, so the result does not depend on drawing order
            // until a channel saturates.
            state_.blend_func(GL_SRC_ALPHA, GL_ONE);
            state_.depth_mask(false);
            break;
        case ShaderKind::Multiply:
            state_.set(GL_BLEND, true);
            // Multiplies new by old: 0.5 over 0.8 gives 0.4, and white changes nothing.
            state_.blend_func(GL_DST_COLOR, GL_ZERO);
            state_.depth_mask(false);
            break;
        default:
            state_.set(GL_BLEND, false);
            state_.depth_mask(true);
            break;
    }
}

// Uploads up to four of the frame's lights as the pixel ("u_pl_") or vertex ("u_vl_") set.
void GlBackend::set_lights(const FrameData& f, const std::array<int, kMaxObjectLights>& which,
                           bool pixel) {
    // Lights are packed to save uniforms: the type travels in position.w and the range in
    // direction.w.
    Vec4 position[kMaxObjectLights], direction[kMaxObjectLights], color[kMaxObjectLights];
    Vec2 cone[kMaxObjectLights];
    int n = 0;
    for (int index : which) {
        // Stops at the first negative index, as light_count() does, so the number sent agrees with
        // the variant chosen for the object.
        if (index < 0) break;
        const FrameLight& l = f.lights[static_cast<std::size_t>(index)];
        const float type = l.type == LightType::Directional ? 0.0f
                           : l.type == LightType::Point     ? 1.0f
                                                            : 2.0f;
        position[n] = Vec4(l.position, type);
        direction[n] = Vec4(l.direction, l.range);
        color[n] = Vec4(l.color, 0.0f);
        cone[n] = Vec2(l.cos_outer, l.cos_inner);
        ++n;
    }
    // Nothing to send: the variant was picked for zero lights of this set.
    if (n == 0) return;
    Program& p = *surface_;
    const LightUniforms& u = surface_at_->lights[pixel ? 0 : 1];
    p.set(u.position, position, n);
    p.set(u.direction, direction, n);
    p.set(u.color, color, n);
    p.set(u.cone, cone, n);
}

// Draws one submesh. The checks come first, so an object with a bad submesh index, no GPU mesh or
// no shader variant is skipped before its blending or culling is set.
void GlBackend::draw_object(const FrameData& f, const FrameObject& o) {
    if (o.submesh >= o.mesh->submesh_count()) return;
    const GpuMesh* gpu = meshes_->get(o.mesh);
    if (!gpu) return;
    if (!use_surface(f, o)) return;
    const Material& m = *o.material;
    Program& p = *surface_;
    set_blend(m.kind);
    if (m.double_sided)
        state_.set(GL_CULL_FACE, false);
    else
        state_.set(GL_CULL_FACE, true);
    const SurfaceUniforms& u = *surface_at_;
    const bool lit = is_lit(m.kind);
    p.set(u.model, o.model);
    if (lit) p.set(u.normal_matrix, normal_matrix(o.model));
    if (m.main_texture) p.set(u.uv_transform, Vec4(m.texture_scale, m.texture_offset));
    p.set(u.color, m.color);
    // Emission that is switched off is sent as black, because the program may still hold the
    // colour of the previous object.
    p.set(u.emission, m.emission_enabled ? Vec3(m.emission_color) : Vec3(0));
    p.set(u.cutoff, m.cutoff);
    p.set(u.smoothness, math::clamp01(m.smoothness));
    if (lit) {
        set_lights(f, o.pixel_lights, true);
        set_lights(f, o.vertex_lights, false);
    }
    if (m.main_texture) textures_->bind(m.main_texture, 0);
    const SubMesh& s = o.mesh->submeshes()[static_cast<std::size_t>(o.submesh)];
    state_.bind_vertex_array(gpu->vao);
    // The last argument is a byte offset into the index buffer held by the vertex array:
    // first_index 300 starts at byte 1200.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.index_count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(s.first_index) *
                                                 sizeof(std::uint32_t)));
    queued(s.index_count / 3);
}

// Counts triangles since the last flush, across objects, views and frames. Three draws of 2500
// make 7500, which passes 6000 and flushes; the count restarts at 0 and the excess is not carried
// over.
void GlBackend::queued(std::size_t triangles) {
    unflushed_ += triangles;
    if (unflushed_ < kTrianglesPerFlush) return;
    glFlush();
    unflushed_ = 0;
}

// Projects each material onto the scene by drawing the opaque objects its box touches a second
// time, blended over their first drawing. It relies on the depth of the opaque pass and puts back
// the state that the sky and the blended pass expect.
void GlBackend::draw_projectors(const FrameData& f, const FrameView& v) {
    Program& p = *projector_;
    const ProjectorUniforms& u = projector_at_;
    state_.use_program(p.id());
    const Mat4 view_projection = v.projection * v.view;
    p.set(u.view_projection, view_projection);
    p.set(u.texture, 0);
    // The same triangles come back at the same depth, which GL_LESS would reject. The small offset
    // towards the camera below covers rounding differences between the two shaders.
    state_.depth_func(GL_LEQUAL);
    state_.depth_mask(false);
    state_.set(GL_POLYGON_OFFSET_FILL, true);
    state_.polygon_offset(-1.0f, -1.0f);
    state_.set(GL_CULL_FACE, true);
    state_.set(GL_BLEND, true);
    for (int index : v.projectors) {
        const FrameProjector& proj = f.projectors[static_cast<std::size_t>(index)];
        const Material& m = *proj.material;
        // Only the pixels under the projector's box can change: the rest are not shaded.
        const Vec4 area = screen_rect(proj.world_bounds, view_projection, v.viewport);
        if (area.z <= 0.0f || area.w <= 0.0f) continue;
        state_.scissor(to_pixels(area.x), to_pixels(area.y), to_pixels(area.z), to_pixels(area.w));
        // The mode tells the shader which blending follows. Additive uses GL_ONE for the source
        // here, unlike set_blend(), so blending does not scale the colour by alpha.
        const int mode = m.kind == ShaderKind::Multiply   ? 0
                         : m.kind == ShaderKind::Additive ? 1
                                                          : 2;
        if (mode == 0)
            state_.blend_func(GL_DST_COLOR, GL_ZERO);
        else if (mode == 1)
            state_.blend_func(GL_ONE, GL_ONE);
        else
            state_.blend_func(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        p.set(u.mode, mode);
        p.set(u.projector, proj.view_projection);
        p.set(u.projector_direction, proj.direction);
        p.set(u.color, m.color);
        textures_->bind(m.main_texture, 0, true);
        for (int i : v.opaque) {
            const FrameObject& o = f.objects[static_cast<std::size_t>(i)];
            // Each bit of ignore_layers stands for one layer: the value 4 skips layer 2. Masking
            // with 31 keeps the shift within the word.
            if (((proj.ignore_layers >> (o.layer & 31)) & 1u) || !is_opaque(o.material->kind))
                continue;
            if (!o.world_bounds.intersects(proj.world_bounds)) continue;
            if (o.submesh >= o.mesh->submesh_count()) continue;
            const GpuMesh* gpu = meshes_->get(o.mesh);
            if (!gpu) continue;
            p.set(u.model, o.model);
            p.set(u.normal_matrix, normal_matrix(o.model));
            const SubMesh& s = o.mesh->submeshes()[static_cast<std::size_t>(o.submesh)];
            state_.bind_vertex_array(gpu->vao);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.index_count), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(
                               static_cast<std::uintptr_t>(s.first_index) * sizeof(std::uint32_t)));
            queued(s.index_count / 3);
        }
    }
    // Each projector narrowed the scissor to its own box; left so, the sky and the blended
    // surfaces would be cut off.
    state_.scissor(to_pixels(v.viewport.x), to_pixels(v.viewport.y), to_pixels(v.viewport.z),
                   to_pixels(v.viewport.w));
    state_.set(GL_POLYGON_OFFSET_FILL, false);
    state_.depth_func(GL_LESS);
    state_.set(GL_BLEND, false);
    state_.depth_mask(true);
}

namespace {

// One corner of a quad. draw_particles() describes this layout to OpenGL with offsetof, so a new
// or retyped member needs a matching change there.
struct BillboardVertex {
    Vec3 position;
    Vec4 color;
    Vec2 uv;
};

// Camera-facing quads for the particles of one system, farthest first (alpha blending needs
// that order; additive blending does not mind it).
void build_billboards(const FrameView& v, const FrameParticles& p,
                      std::vector<BillboardVertex>& vertices, std::vector<std::uint32_t>& indices) {
    // glm indexes the column first, so these are the first and second rows of the view's rotation:
    // the camera's right and up axes in world space.
    const Vec3 right(v.view[0][0], v.view[1][0], v.view[2][0]);
    const Vec3 up(v.view[0][1], v.view[1][1], v.view[2][1]);
    // Sorting pointers leaves the frame's own particle list untouched and avoids moving whole
    // particles.
    std::vector<const FrameParticle*> order;
    order.reserve(p.particles.size());
    for (const auto& q : p.particles) order.push_back(&q);
    const Vec3 eye = v.camera_position;
    // Squared distances sort the same as distances and save the roots. The stable sort keeps
    // equally distant particles in list order, so they do not swap places between frames.
    std::stable_sort(
        order.begin(), order.end(), [&](const FrameParticle* a, const FrameParticle* b) {
            return math::sqr_magnitude(a->position - eye) > math::sqr_magnitude(b->position - eye);
        });
    vertices.clear();
    indices.clear();
    vertices.reserve(order.size() * 4);
    indices.reserve(order.size() * 6);
    for (const FrameParticle* q : order) {
        const float a = q->rotation * math::kDeg2Rad;
        // Turns the camera axes by the particle's rotation and scales them to half its size, since
        // corners are measured from the centre. At 90 degrees r points along up and u along minus
        // right.
        const Vec3 r = (right * std::cos(a) + up * std::sin(a)) * (q->size * 0.5f);
        const Vec3 u = (up * std::cos(a) - right * std::sin(a)) * (q->size * 0.5f);
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back({q->position - r - u, q->color, {0, 0}});
        vertices.push_back({q->position + r - u, q->color, {1, 0}});
        vertices.push_back({q->position + r + u, q->color, {1, 1}});
        vertices.push_back({q->position - r + u, q->color, {0, 1}});
        // Two triangles share the diagonal from corner 0 to corner 2. The second particle has base
        // 4 and adds 4, 5, 6, 4, 6, 7.
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

}  // namespace

// Builds, uploads and draws one system's quads in a single call. A system without a material is
// drawn white and alpha blended with the soft disc.
void GlBackend::draw_particles(const FrameData& f, const FrameView& v, const FrameParticles& p) {
    std::vector<BillboardVertex> vertices;
    std::vector<std::uint32_t> indices;
    build_billboards(v, p, vertices, indices);
    Program& prog = *particle_;
    const ParticleUniforms& u = particle_at_;
    state_.use_program(prog.id());
    prog.set(u.view_projection, Mat4(v.projection * v.view));
    prog.set(u.camera_position, v.camera_position);
    prog.set(u.texture, 0);
    const ShaderKind kind = p.material ? p.material->kind : ShaderKind::UnlitTransparent;
    prog.set(u.color, p.material ? p.material->color : Vec4(1));
    set_fog(prog, u.fog, f, kind);
    textures_->bind(
        p.material && p.material->main_texture ? p.material->main_texture : particle_texture_, 0);
    // Kinds other than additive and multiply are forced to alpha blending; an opaque kind would
    // otherwise write depth and show the quads' square corners.
    set_blend(kind == ShaderKind::Additive || kind == ShaderKind::Multiply
                  ? kind
                  : ShaderKind::UnlitTransparent);
    state_.set(GL_CULL_FACE, false);
    // Must come before the attribute pointers, which record the buffer bound at that moment into
    // the bound vertex array.
    particle_buffer_.upload(state_, vertices.data(), vertices.size() * sizeof(BillboardVertex),
                            indices.data(), indices.size());
    const GLsizei stride = sizeof(BillboardVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BillboardVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BillboardVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BillboardVertex, uv)));
    // Null is offset 0 in the index buffer that upload() left bound, not a missing array.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    state_.depth_mask(true);
}

// Draws the 2D list over the whole frame from one shared upload, with one draw per command. There
// is no depth test, so later commands cover earlier ones.
void GlBackend::draw_ui(const FrameData& f) {
    const DrawList2D& list = f.ui;
    if (list.commands().empty() || list.indices().empty()) return;
    const int w = std::max(f.width, 1), h = std::max(f.height, 1);
    // The last view left its own rectangle as the viewport, while 2D positions refer to the full
    // frame.
    state_.viewport(0, 0, w, h);
    state_.set(GL_DEPTH_TEST, false);
    state_.depth_mask(false);
    state_.set(GL_CULL_FACE, false);
    state_.set(GL_BLEND, true);
    state_.blend_func(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    state_.use_program(ui_->id());
    ui_->set(ui_at_.screen, Vec2(static_cast<float>(w), static_cast<float>(h)));
    ui_->set(ui_at_.texture, 0);
    ui_buffer_.upload(state_, list.vertices().data(), list.vertices().size() * sizeof(Vertex2D),
                      list.indices().data(), list.indices().size());
    const GLsizei stride = sizeof(Vertex2D);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex2D, color)));
    for (const DrawCommand2D& c : list.commands()) {
        if (c.index_count == 0) continue;
        // A negative clip width means no clipping; a width of 0 is a real rectangle that hides
        // everything.
        if (c.clip.z >= 0.0f) {
            // Clip rectangles count from the top; OpenGL's scissor from the bottom.
            state_.set(GL_SCISSOR_TEST, true);
            // In a frame 600 high, a clip at y 10 with height 50 starts at 600 - 10 - 50 = 540
            // from the bottom. Negative sizes are raised to 0 because glScissor rejects them with
            // an error.
            state_.scissor(to_pixels(c.clip.x),
                           to_pixels(static_cast<float>(h) - c.clip.y - c.clip.w),
                           std::max(0, to_pixels(c.clip.z)), std::max(0, to_pixels(c.clip.w)));
        } else {
            state_.set(GL_SCISSOR_TEST, false);
        }
        textures_->bind(c.texture, 0);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.index_count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(c.first_index) *
                                                     sizeof(std::uint32_t)));
    }
    state_.set(GL_SCISSOR_TEST, false);
    state_.set(GL_BLEND, false);
    state_.depth_mask(true);
}

// Copies the last drawn frame to the window's framebuffer, stretching it to the given size by
// nearest pixel if the sizes differ. The blit obeys the scissor test, which draw() leaves off.
void GlBackend::present_to_window(int width, int height) {
    if (!drawn_ || !make_current()) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binds both the read and the draw target back to our framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

// Copies the last frame into the image, turned upright: at height 3, image row 0 comes from row 2
// of the readback. False means no frame was available or memory ran out, and the image's size is
// then left as it was.
bool GlBackend::read_pixels(FrameImage& out) {
    if (!drawn_ || !target_ok_ || !make_current()) return false;
    // Four bytes per pixel: an 800 x 600 frame has rows of 3200 bytes and 1920000 bytes in all.
    // Widening before multiplying keeps large frames from overflowing an int.
    const auto row = static_cast<std::size_t>(width_) * 4;
    const std::size_t bytes = row * static_cast<std::size_t>(height_);
    try {
        // Every byte is written below: no need to clear them first.
        readback_.resize(bytes);
        out.rgba.resize(bytes);
    } catch (const std::bad_alloc&) {
        log::error(cat("offscreen drawing: not enough memory to read a ", width_, " x ", height_,
                       " frame"));
        out.rgba.clear();
        return false;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // Rows are packed without padding, which is what the row size above assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, readback_.data());
    out.width = width_;
    out.height = height_;
    // OpenGL reads bottom-up; images run from the top.
    for (int y = 0; y < height_; ++y)
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * row,
                    readback_.data() + static_cast<std::size_t>(height_ - 1 - y) * row, row);
    return true;
}

}  // namespace engine::gl

namespace engine {

// Returns null when either the context or the backend cannot be made. A context failure has logged
// its own reason by then.
std::unique_ptr<RenderBackend> make_offscreen_backend() {
    auto context = gl::EglContext::create();
    if (!context) return nullptr;
    auto backend = gl::GlBackend::create(std::move(context));
    if (!backend) log::warning("offscreen drawing is not available: frames are not drawn");
    return backend;
}

// The window's context must already be current when this is called, because creation queries it
// and builds the shaders in it.
std::unique_ptr<RenderBackend> make_window_backend() { return gl::GlBackend::create(nullptr); }

}  // namespace engine
