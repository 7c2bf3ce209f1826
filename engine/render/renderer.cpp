#include "engine/render/renderer.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/animation_player.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/projector.h"

namespace engine {
namespace {

bool live(const Component& c) { return c.is_active_and_enabled(); }

}  // namespace

Renderer::Renderer(Output output) : output_(output), backend_(std::make_unique<NullBackend>()) {
    if (output_ == Output::Offscreen) {
        if (auto gl = make_offscreen_backend()) backend_ = std::move(gl);
    }
}

Renderer::~Renderer() { backend_.reset(); }

Renderer* Renderer::current() {
    Engine* engine = Engine::try_current();
    return engine ? engine->subsystem<Renderer>() : nullptr;
}

bool Renderer::attach_window_context() {
    if (output_ != Output::Window) return false;
    auto gl = make_window_backend();
    if (!gl) return false;
    backend_ = std::move(gl);
    return true;
}

void Renderer::compact_lists() {
    cameras_.compact();
    lights_.compact();
    mesh_renderers_.compact();
    particle_systems_.compact();
    projectors_.compact();
    animation_players_.compact();
}

// Animation first, so particles emit from where the animation put their nodes this frame.
void Renderer::animate() {
    compact_lists();
    animation_players_.for_each([](AnimationPlayer& p) {
        if (live(p)) p.advance(p.unscaled_time ? Time::unscaled_delta() : Time::delta());
    });
    const float dt = Time::delta();
    // A system that neither plays nor has a particle left has nothing to step: a car's sparks
    // and bursts spend most of a race so.
    particle_systems_.for_each([dt](ParticleSystem& p) {
        if (p.is_alive() && live(p)) p.simulate(dt);
    });
}

void Renderer::present() {
    compact_lists();
    if (build_frames_ || backend_->draws()) FrameBuilder::build(*this, frame_);
    std::swap(frame_.ui, draw_list_);
    draw_list_.clear();
    frame_drawn_ = false;
    if (!backend_->draws()) return;
    if (output_ != Output::Window && !draw_every_frame_) return;
    draw_frame();
    if (output_ == Output::Window) backend_->present_to_window(frame_.width, frame_.height);
}

void Renderer::draw_frame() {
    backend_->draw(frame_);
    frame_drawn_ = true;
    ++frames_drawn_;
}

void Renderer::before_scene_unload() { settings_ = RenderSettings{}; }

bool Renderer::read_pixels(FrameImage& out) {
    if (!backend_->draws()) return false;
    if (!frame_drawn_) {
        // Nothing presented yet: draw the scene as it stands, without a 2D pass.
        if (frame_.frame == 0 && frame_.views.empty()) FrameBuilder::build(*this, frame_);
        draw_frame();
    }
    return backend_->read_pixels(out);
}

bool Renderer::save_screenshot(const std::filesystem::path& file) {
    FrameImage image;
    if (!read_pixels(image)) {
        // A renderer that does not draw leaves the screenshot to another subsystem.
        if (backend_->draws())
            log::error("screenshot: no whole frame could be drawn for " + file.string());
        return false;
    }
    if (!image.write_png(file)) return false;
    log::info("screenshot written to " + file.string());
    return true;
}

}  // namespace engine
