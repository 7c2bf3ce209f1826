/*
 * Drives the sources through each frame and holds the pose of the listener they are heard from.
 * begin_frame() moves their clocks on, and end_frame() takes one listener snapshot and hands it to
 * each source's sync() between begin_changes() and end_changes(). Sources and listeners are held
 * by plain pointer, so they have to take themselves off the lists before they die.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/node.h"

namespace engine {
namespace {

constexpr float kTeleportSpeed = 343.3f;

double frame_time() {
    // Without a clock the frame time is 0: sources stand still and no velocities are worked out.
    const TimeState* t = TimeState::current();
    return t ? t->unscaled_delta : 0.0;
}

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    AudioListener::reset();
}

AudioSystem::~AudioSystem() {
    for (AudioSource* s : sources_) {
        s->release_voices(*backend_);
        // Sources may outlive the system; a null pointer tells their stop() and on_destroy() to
        // leave it alone.
        s->system_ = nullptr;
    }
}

AudioSystem* AudioSystem::current() {
    Engine* engine = Engine::try_current();
    return engine ? engine->subsystem<AudioSystem>() : nullptr;
}

void AudioSystem::set_backend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    // Voice ids belong to the backend that gave them, so they are released while the old one still
    // exists.
    for (AudioSource* s : sources_) s->release_voices(*backend_);
    backend_ = std::move(backend);
    // No longer matches a volume of 0 or more, so end_frame() sends the gain to the new backend.
    master_gain_ = -1;
}

AudioListener* AudioSystem::listener() const {
    // A listener destroyed this frame is switched off only at the end of the frame.
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
        if (!(*it)->is_destroyed()) return *it;
    return nullptr;
}

void AudioSystem::add(AudioSource& source) { sources_.push_back(&source); }

void AudioSystem::remove(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::listener_on(AudioListener& listener) {
    // Erasing first avoids a duplicate and moves a listener that is switched on again to the end,
    // where it is the one in use.
    std::erase(listeners_, &listener);
    listeners_.push_back(&listener);
}

void AudioSystem::listener_off(AudioListener& listener) {
    if (listeners_.empty() || listeners_.back() != &listener) {
        std::erase(listeners_, &listener);
        return;
    }
    // Remember where the one in use was, so sounds do not jump when it goes.
    last_listener_position_ = listener.transform().position();
    last_listener_rotation_ = listener.transform().rotation();
    listeners_.pop_back();
}

void AudioSystem::begin_frame() {
    if (AudioListener::paused()) return;
    const double dt = frame_time();
    // By index: a source's node destroyed here only marks it, nothing is removed yet.
    for (std::size_t i = 0; i < sources_.size(); ++i) sources_[i]->advance(dt, *backend_);
}

ListenerFrame AudioSystem::listener_frame(double dt) {
    ListenerFrame frame;
    frame.paused = AudioListener::paused();
    // Taken before the update below, or the velocity would come out as 0. For the same reason this
    // is called once a frame: a second call would see no movement.
    const Vec3 previous = last_listener_position_;
    if (AudioListener* l = listener()) {
        last_listener_position_ = l->transform().position();
        last_listener_rotation_ = l->transform().rotation();
    }
    frame.position = last_listener_position_;
    frame.rotation = last_listener_rotation_;
    if (has_listener_position_ && dt > 0) {
        const Vec3 v = (frame.position - previous) / static_cast<float>(dt);
        // At 60 frames a second the limit is about 5.7 m in a frame; a longer jump, such as a cut
        // to another listener, gives velocity 0.
        if (glm::length(v) < kTeleportSpeed) frame.velocity = v;
    }
    has_listener_position_ = true;
    return frame;
}

void AudioSystem::end_frame() {
    const double dt = frame_time();
    const ListenerFrame frame = listener_frame(dt);
    backend_->begin_changes();
    if (AudioListener::volume() != master_gain_) {
        master_gain_ = AudioListener::volume();
        backend_->set_master_gain(master_gain_);
    }
    for (std::size_t i = 0; i < sources_.size(); ++i) sources_[i]->sync(*backend_, frame, dt);
    backend_->end_changes();
}

}  // namespace engine
