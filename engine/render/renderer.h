#pragma once
// The renderer subsystem: keeps the lists of switched-on cameras, lights, mesh renderers,
// particle systems, projectors and animation players; samples animations and steps particles
// at the animation point of the frame; builds the frame and hands it to its backend when it
// presents; owns the 2D list that the UI fills.
//
// Present, in this order: the frame is built from the scene (views by camera depth, culling,
// lights per object), the 2D list is moved into it, and the backend draws it (always in a
// window; headless offscreen runs draw only when pixels are asked for, so they stay fast).
// The list is emptied at present, never at the start of a frame, because subsystems before and
// after us fill it in their render() turns.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/engine.h"
#include "engine/render/frame.h"
#include "engine/render/frame_image.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_list.h"
#include "engine/render/render_settings.h"

namespace engine {

class AnimationPlayer;
class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class Projector;

class Renderer final : public Subsystem {
public:
    enum class Output {
        Null,       ///< never draws
        Offscreen,  ///< draws into an offscreen framebuffer (EGL surfaceless)
        Window,     ///< draws for a window once attach_window_context() ran
    };

    explicit Renderer(Output output = Output::Null);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The running renderer (the last one made and not yet destroyed), or null.
    static Renderer* current();

    Output output() const { return output_; }
    /// True when a backend that draws is up.
    bool draws() const { return backend_->draws(); }
    /// For the window driver, with its GL context current: frames draw into it from now on.
    bool attach_window_context();
    /// Draws every presented frame, also headless (tests and benchmarks).
    void set_draw_every_frame(bool on) { draw_every_frame_ = on; }
    /// Builds the frame at each present even when nothing draws it (on by default, so tests
    /// can read last_frame()). A headless run that neither draws nor reads frames turns it
    /// off: building a frame nobody looks at was a large part of its frame time.
    void set_build_frames(bool on) { build_frames_ = on; }

    void animate() override;
    void present() override;
    void before_scene_unload() override;
    bool save_screenshot(const std::filesystem::path& file) override;

    /// The last presented frame's pixels (drawn now when it was not drawn yet); false when
    /// this renderer does not draw.
    bool read_pixels(FrameImage& out);
    /// What the last present() built.
    const FrameData& last_frame() const { return frame_; }
    /// Frames the backend has drawn.
    std::int64_t frames_drawn() const { return frames_drawn_; }

    RenderSettings& settings() { return settings_; }
    /// The live 2D list (DrawList2D::current()).
    DrawList2D& draw_list_2d() { return draw_list_; }
    /// This frame's 2D list will be used: frames are built or drawn. When not, nothing needs
    /// to fill it (DrawList2D::current() is then null).
    bool uses_2d_list() const { return build_frames_ || backend_->draws(); }

    RenderList<Camera>& cameras() { return cameras_; }
    RenderList<Light>& lights() { return lights_; }
    RenderList<MeshRenderer>& mesh_renderers() { return mesh_renderers_; }
    RenderList<ParticleSystem>& particle_systems() { return particle_systems_; }
    RenderList<Projector>& projectors() { return projectors_; }
    RenderList<AnimationPlayer>& animation_players() { return animation_players_; }

    /// A fresh seed for a particle system that has none of its own.
    std::uint32_t next_particle_seed() { return ++particle_seeds_; }

private:
    void draw_frame();
    void compact_lists();

    Output output_;
    std::unique_ptr<RenderBackend> backend_;
    bool draw_every_frame_ = false;
    bool build_frames_ = true;
    bool frame_drawn_ = false;
    std::int64_t frames_drawn_ = 0;
    FrameData frame_;
    DrawList2D draw_list_;
    RenderSettings settings_;
    RenderList<Camera> cameras_;
    RenderList<Light> lights_;
    RenderList<MeshRenderer> mesh_renderers_;
    RenderList<ParticleSystem> particle_systems_;
    RenderList<Projector> projectors_;
    RenderList<AnimationPlayer> animation_players_;
    std::uint32_t particle_seeds_ = 0;
};

}  // namespace engine
