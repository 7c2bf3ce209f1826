/*
 * Keeps the playing state and clocks of a sound source and mirrors them onto backend voices. Game
 * calls mostly change flags, times and the generation counter; advance() then moves the clocks on,
 * and sync() compares that state with the voices held and starts, updates or stops them. The clip
 * and the one-shots share the pause flag, the pitch and the base mix, but each has its own clock
 * and voice id, where 0 means no voice. The clocks do not depend on the voices, so
 * release_voices() can drop them and a later sync() starts them again from the stored times.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_high_pass_filter.h"
#include "engine/audio/audio_system.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

constexpr float kSpeedOfSound = 343.3f;
// A source or listener that moves faster than sound between two frames was placed, not moved:
// it gets no Doppler shift for that frame.
constexpr float kTeleportSpeed = kSpeedOfSound;
constexpr float kMaxPitch = 3.0f;

double end_of(const AudioClipPtr& clip) { return clip ? clip->length() : 0.0; }

// Positive when `from` closes on `to`, in metres per second along the line between them.
float closing_speed(const Vec3& velocity, const Vec3& from, const Vec3& to) {
    const Vec3 d = to - from;
    const float len = glm::length(d);
    // Points that all but coincide give no direction; dividing by their distance would yield NaN
    // or a wild speed, so they count as not closing.
    return len > 1e-5f ? glm::dot(velocity, d / len) : 0.0f;
}

float doppler(float level, const Vec3& source_pos, const Vec3& source_vel,
              const ListenerFrame& listener) {
    if (level <= 0) return 1.0f;
    // Each speed is held to half of c, so the divisor stays at c/2 or more and the shift between
    // 1/3 and 3. A source closing at 34.33 m/s on a still listener at level 1 gives 343.3 /
    // 308.97, about 1.11.
    const float limit = kSpeedOfSound * 0.5f;
    const float towards_listener =
        std::clamp(level * closing_speed(source_vel, source_pos, listener.position), -limit, limit);
    const float towards_source = std::clamp(
        level * closing_speed(listener.velocity, listener.position, source_pos), -limit, limit);
    return (kSpeedOfSound + towards_source) / (kSpeedOfSound - towards_listener);
}

}  // namespace

AudioSource::~AudioSource() = default;

void AudioSource::set_clip(AudioClipPtr clip) {
    // Setting the clip already set changes nothing, so it does not interrupt playback.
    if (clip == clip_) return;
    playing_ = false;
    time_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::set_volume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::set_pitch(float pitch) {
    // std::clamp would let NaN through, and a NaN pitch would spoil the clock for good; infinity
    // also becomes 0 here, not the maximum.
    pitch_ = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, kMaxPitch) : 0.0f;
}

void AudioSource::set_min_distance(float metres) {
    min_distance_ = std::max(0.0f, metres);
    // The maximum is pushed up with the minimum to keep min <= max: with 1..500, a new minimum of
    // 600 gives 600..600.
    max_distance_ = std::max(max_distance_, min_distance_);
}

void AudioSource::set_max_distance(float metres) {
    max_distance_ = std::max(metres, min_distance_);
}

void AudioSource::set_doppler_level(float level) { doppler_level_ = std::clamp(level, 0.0f, 5.0f); }

void AudioSource::set_spatial_blend(float blend) { spatial_blend_ = std::clamp(blend, 0.0f, 1.0f); }

void AudioSource::play() {
    if (!is_active_and_enabled()) return;
    // Set even without a clip, so a source due for removal goes at the next advance() instead of
    // waiting for ever.
    armed_ = true;
    paused_ = false;
    time_ = 0;
    // The new generation makes sync_main() replace the voice even when the same clip is already
    // under way; otherwise the backend would carry on from the old place.
    ++generation_;
    playing_ = clip_ != nullptr;
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    ++generation_;
    // Must come before the clear: the one-shots hold the ids of their voices, which could no
    // longer be stopped afterwards.
    if (system_) release_voices(system_->backend());
    one_shots_.clear();
}

void AudioSource::pause() { paused_ = true; }

void AudioSource::unpause() { paused_ = false; }

void AudioSource::play_one_shot(AudioClipPtr clip, float volume_scale) {
    if (!is_active_and_enabled()) return;
    armed_ = true;
    if (!clip) return;
    // Voice 0 marks the shot as not started; sync_one_shots() starts it. The clip is known to be
    // non-null from here on, and advance() relies on that.
    one_shots_.push_back(OneShot{std::move(clip), std::clamp(volume_scale, 0.0f, 1.0f), 0, 0});
}

bool AudioSource::is_playing() const { return !paused_ && (playing_ || !one_shots_.empty()); }

void AudioSource::set_time(double seconds) {
    const double length = end_of(clip_);
    time_ = std::clamp(seconds, 0.0, std::max(0.0, length));
    // Seeking to the very end wraps a looping clip to 0; one that does not loop stays at its
    // length and ends at the next advance() that is not held.
    if (time_ >= length && length > 0) time_ = loop_ ? 0.0 : length;
    ++generation_;
}

AudioSource* AudioSource::play_clip_at_point(AudioClipPtr clip, const Vec3& position,
                                             float volume) {
    if (!clip) return nullptr;
    Node& node = create_node("One shot audio");
    node.transform().set_position(position);
    auto& source = node.add_component<AudioSource>();
    // The clip has to be set before play(), since set_clip() clears the playing flag.
    source.set_clip(std::move(clip));
    source.set_volume(volume);
    source.set_spatial_blend(1);
    source.set_remove_node_when_finished(true);
    source.play();
    return &source;
}

float AudioSource::roll_off(float distance, float min_distance, float max_distance) {
    // Without a minimum distance the ratio below would be 0, or 0/0 at the source itself, so the
    // result is full gain at the source and silence elsewhere. With 1..500, a distance of 10 gives
    // 0.1 and one of 1000 gives 0.002.
    if (min_distance <= 0) return distance <= 0 ? 1.0f : 0.0f;
    const float d = std::clamp(distance, min_distance, std::max(min_distance, max_distance));
    return min_distance / d;
}

void AudioSource::on_wake() {
    system_ = AudioSystem::current();
    if (system_) system_->add(*this);
    if (!filter_) filter_ = get_component<AudioHighPassFilter>();
}

void AudioSource::on_switch_on() {
    if (play_on_wake_) play();
}

// A source that is switched off (or whose node is hidden) stops, as a player would expect of a
// car that disappears; shown again it plays only on wake.
void AudioSource::on_switch_off() { stop(); }

void AudioSource::on_destroy() {
    // The system clears this pointer when it goes first, and its backend must not be touched then.
    if (!system_) return;
    release_voices(system_->backend());
    system_->remove(*this);
    system_ = nullptr;
}

void AudioSource::advance(double dt, AudioBackend& backend) {
    if (!paused_ && is_active_and_enabled()) {
        const double step = dt * pitch_;
        if (playing_) {
            const double length = end_of(clip_);
            time_ += step;
            // The margin absorbs rounding in the summed steps, so a clip does not last a frame too
            // long. A loop keeps its overshoot: length 2, time 1.9 and step 0.2 give 0.1. A
            // looping clip of length 0 ends instead, as fmod by 0 is NaN. The generation stays as
            // it is on a wrap, so the voice loops on without a restart.
            if (time_ >= length - 1e-9) {
                if (loop_ && length > 0) {
                    time_ = std::fmod(time_, length);
                } else {
                    playing_ = false;
                    time_ = 0;
                }
            }
        }
        for (auto& shot : one_shots_) shot.time += step;
        std::erase_if(one_shots_, [&](OneShot& shot) {
            if (shot.time < shot.clip->length() - 1e-9) return false;
            backend.stop(shot.voice);
            return true;
        });
    }
    // Outside the check above, so a source that was hidden or stopped after playing is removed
    // too.
    if (remove_when_finished_ && armed_ && !playing_ && one_shots_.empty() && !is_destroyed())
        destroy(node());
}

AudioClipPtr AudioSource::heard_clip(const AudioClipPtr& clip, bool looping) {
    AudioHighPassFilter* filter = filter_.get();
    if (!filter || !filter->is_active_and_enabled()) return clip;
    return filter->filtered(clip, looping);
}

VoiceMix AudioSource::work_out_mix(const ListenerFrame& listener, double dt) {
    const Vec3 position = transform().position();
    velocity_ = Vec3(0);
    // Without an earlier position or a positive frame time there is no speed to measure, and the
    // velocity stays 0.
    if (has_last_position_ && dt > 0) {
        const Vec3 v = (position - last_position_) / static_cast<float>(dt);
        if (glm::length(v) < kTeleportSpeed) velocity_ = v;
    }
    last_position_ = position;
    has_last_position_ = true;

    const Vec3 relative = listener.to_local(position);
    const float blend = spatial_blend_;
    const float fall = roll_off(glm::length(relative), min_distance_, max_distance_);
    VoiceMix mix;
    // Volume 0.8, blend 0.5 and a roll-off of 0.2 give 0.8 x (0.5 + 0.1) = 0.48.
    mix.gain = (mute_ ? 0.0f : volume_) * (1.0f - blend + blend * fall);
    mix.pitch = pitch_ * doppler(doppler_level_ * blend, position, velocity_, listener);
    mix.position = relative;
    mix.spread = 1.0f - blend;
    mix.loop = loop_;
    mix.held = paused_ || pitch_ <= 0 || listener.paused;
    return mix;
}

void AudioSource::sync(AudioBackend& backend, const ListenerFrame& listener, double dt) {
    if (!is_active_and_enabled()) {
        release_voices(backend);
        return;
    }
    if (!playing_ && one_shots_.empty()) {
        if (voice_.id) backend.stop(voice_.id);
        voice_ = {};
        // Forgetting the position keeps a move made while idle from counting as speed when the
        // source next plays.
        has_last_position_ = false;
        return;
    }
    if (!backend.renders_mixes()) {
        // Nothing is heard: the voices still start and stop as they would, with no mix worked
        // out or sent, and the Doppler shift starts afresh should a backend that renders follow.
        has_last_position_ = false;
        const VoiceMix unheard;
        sync_main(backend, unheard, false);
        if (!one_shots_.empty()) sync_one_shots(backend, unheard, false);
        return;
    }
    const VoiceMix mix = work_out_mix(listener, dt);
    sync_main(backend, mix, true);
    sync_one_shots(backend, mix, true);
}

// `heard_mix`: the backend renders mixes, so a voice already under way is sent the new one.
void AudioSource::sync_main(AudioBackend& backend, const VoiceMix& mix, bool heard_mix) {
    // The source's own clip is looked at in place (no shared copy each frame) unless a filter
    // hears it through a copy of its own.
    AudioClipPtr filtered;
    const AudioClip* heard = nullptr;
    if (playing_) {
        if (AudioHighPassFilter* f = filter_.get(); f && f->is_active_and_enabled()) {
            filtered = f->filtered(clip_, loop_);
            heard = filtered.get();
        } else {
            heard = clip_.get();
        }
    }
    // A voice is replaced when the clip stopped, when the copy to be heard changed (a filter
    // switched on or off, say) or when the time jumped. The new one starts at time_, so a filter
    // change goes on from the same place.
    if (voice_.id &&
        (!heard || voice_.clip_id != heard->id() || voice_.generation != generation_)) {
        backend.stop(voice_.id);
        voice_ = {};
    }
    if (!heard) return;
    if (voice_.id) {
        if (heard_mix) backend.update(voice_.id, mix);
        return;
    }
    voice_.id = backend.start(filtered ? filtered : clip_, time_, mix);
    voice_.clip_id = heard->id();
    voice_.generation = generation_;
}

void AudioSource::sync_one_shots(AudioBackend& backend, const VoiceMix& mix, bool heard_mix) {
    for (auto& shot : one_shots_) {
        VoiceMix m = mix;
        m.gain *= shot.volume_scale;
        // The mix carries the loop flag of the source's own clip, which must not make a one-shot
        // repeat.
        m.loop = false;
        if (shot.voice) {
            if (heard_mix) backend.update(shot.voice, m);
            continue;
        }
        shot.voice = backend.start(heard_clip(shot.clip, false), shot.time, m);
    }
}

// Frees the voices but leaves the clocks and the playing flag alone, which is what lets a source
// carry on in another backend.
void AudioSource::release_voices(AudioBackend& backend) {
    if (voice_.id) backend.stop(voice_.id);
    voice_ = {};
    for (auto& shot : one_shots_) {
        if (shot.voice) backend.stop(shot.voice);
        shot.voice = 0;
    }
    has_last_position_ = false;
}

}  // namespace engine
