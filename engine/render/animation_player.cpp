/*
 * Plays one clip at a time: play() selects it, bind() resolves track paths to nodes, and advance()
 * moves the time, applies the pose and then fires the events passed. Setters and events can call
 * back into the player, so the clip being walked is held by a local reference, and a changed
 * generation_ tells a running pass that play() or stop() was called. Switching on registers the
 * player with the current renderer, and switching off removes it from that same one.
 */
#include "engine/render/animation_player.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// More rounds than this in one frame (a tiny looping clip after a long frame) are skipped.
constexpr int kMaxPassesPerFrame = 64;

// One stretch of playback in a single direction; from is above to on the way back of a ping-pong.
// include_from says whether an event exactly at from is still due.
struct Segment {
    float from;
    float to;
    bool include_from;
};

}  // namespace

void AnimationPlayer::add_clip(std::shared_ptr<AnimationClip> c) {
    if (!c) return;
    for (auto& existing : clips_) {
        if (existing->name == c->name) {
            // Playback goes on in the replacement at the time already reached. The pointer is
            // copied here because the next line moves c away.
            if (current_ == existing) current_ = c;
            existing = std::move(c);
            if (current_ && playing_) bind();
            return;
        }
    }
    clips_.push_back(std::move(c));
}

std::shared_ptr<AnimationClip> AnimationPlayer::clip(std::string_view name) const {
    for (const auto& c : clips_)
        if (c->name == name) return c;
    return nullptr;
}

bool AnimationPlayer::play(std::string_view name, float normalized_time) {
    auto c = clip(name);
    if (!c) {
        log::error(cat("animation player on \"", node().name(), "\" has no clip \"", name, "\""));
        return false;
    }
    current_ = std::move(c);
    time_ = math::clamp01(normalized_time) * current_->length();
    playing_ = true;
    forward_ = true;
    // An event exactly at the start time is left for the next advance(); play() itself fires none.
    include_start_ = true;
    // Ends an event pass that is still running, since the call may come from one of its events.
    ++generation_;
    bind();
    apply_pose(time_);
    return true;
}

void AnimationPlayer::stop() {
    // The clip and time_ are kept, so time() and normalized_time() still answer after a stop.
    playing_ = false;
    ++generation_;
}

bool AnimationPlayer::is_playing(std::string_view name) const {
    return playing_ && current_ && current_->name == name;
}

float AnimationPlayer::length(std::string_view name) const {
    auto c = clip(name);
    if (!c) {
        log::error(cat("animation player on \"", node().name(), "\" has no clip \"", name, "\""));
        return 0.0f;
    }
    return c->length();
}

const std::string& AnimationPlayer::current_clip() const {
    static const std::string none;
    return current_ ? current_->name : none;
}

float AnimationPlayer::normalized_time() const {
    const float l = current_ ? current_->length() : 0.0f;
    return l > 0.0f ? time_ / l : 0.0f;
}

void AnimationPlayer::set_time(float seconds) {
    if (!current_) return;
    time_ = math::clamp(seconds, 0.0f, current_->length());
    // An event exactly at the new time is due on the next advance(). Playback also turns forward,
    // even when a ping-pong was on its way back.
    include_start_ = true;
    forward_ = true;
    apply_pose(time_);
}

// Keeps one entry per track in track order, because apply_pose() pairs the two by index. Value
// tracks and children not found get a null entry to hold their place.
void AnimationPlayer::bind() {
    targets_.clear();
    for (const auto& track : current_->tracks()) {
        Node* target = nullptr;
        if (track.property != TrackProperty::Value) {
            target = track.path.empty() ? &node() : node().find_child(track.path);
            if (!target)
                log::warning(cat("animation \"", current_->name, "\" on \"", node().name(),
                                 "\": no child \"", track.path, "\""));
        }
        targets_.emplace_back(target);
    }
}

void AnimationPlayer::apply_pose(float at) {
    const auto clip = current_;  // a setter may replace our clips
    const auto& tracks = clip->tracks();
    if (targets_.size() != tracks.size()) bind();  // tracks were added since play()
    // The second bound matters when a setter calls play(): targets_ is then rebuilt for another
    // clip, perhaps with fewer tracks, while this loop still walks the old one.
    for (std::size_t i = 0; i < tracks.size() && i < targets_.size(); ++i) {
        const AnimationTrack& track = tracks[i];
        // A track without keys leaves its property alone; sampling it would write zeros.
        if (track.keys().empty()) continue;
        const Vec4 v = track.sample(at);
        if (track.property == TrackProperty::Value) {
            if (track.setter) track.setter(v.x);
            continue;
        }
        Node* target = targets_[i].get();
        if (!target) continue;
        switch (track.property) {
            case TrackProperty::Position: target->transform().set_local_position(Vec3(v)); break;
            case TrackProperty::Rotation:
                // Quat takes w first, while the key stores it last. Keys are kept as given, so a
                // quaternion of another length is brought to unit length here.
                target->transform().set_local_rotation(glm::normalize(Quat(v.w, v.x, v.y, v.z)));
                break;
            case TrackProperty::Scale: target->transform().set_local_scale(Vec3(v)); break;
            case TrackProperty::Active:
                // The pose is applied on each advance, so the flag is compared first and
                // set_active() runs only on a change.
                if (target->active_self() != (v.x > 0.5f)) target->set_active(v.x > 0.5f);
                break;
            case TrackProperty::Value: break;
        }
    }
}

void AnimationPlayer::advance(float dt) {
    if (!playing_ || !current_) return;
    const float step = dt * speed;
    // The negated test turns away NaN as well; a negative speed holds playback rather than running
    // it backwards.
    if (!(step > 0.0f)) return;  // a time scale of 0 holds the pose and the events
    const float length = current_->length();
    switch (current_->wrap) {
        case AnimationWrap::Once:
        case AnimationWrap::ClampForever: advance_once(step); break;
        case AnimationWrap::Loop: advance_loop(step, length); break;
        case AnimationWrap::PingPong: advance_ping_pong(step, length); break;
    }
}

// Serves Once and ClampForever, and also the other wraps when the clip has no length.
bool AnimationPlayer::advance_once(float step) {
    const float length = current_->length();
    const float from = time_;
    const float to = std::min(from + step, length);
    const bool include = include_start_;
    // The new state is stored before setters and events run, so a play() or set_time() made by one
    // of them is not overwritten afterwards.
    time_ = to;
    include_start_ = false;
    const unsigned generation = generation_;
    apply_pose(to);
    if (!fire(from, to, include) || generation != generation_) return false;
    // ClampForever stays playing. Its later steps run from length to length without the start
    // point, so an event at the end does not fire again.
    if (to >= length && current_->wrap == AnimationWrap::Once) playing_ = false;
    return true;
}

// Splits the step into rounds, applies only the final pose, then fires the events of each round.
// With length 1, time 0.75 and step 0.5, the segments are 0.75 to 1 and 0 to 0.25. A step that
// lands exactly on the end wraps to 0 and leaves an event at 0 for the next advance.
bool AnimationPlayer::advance_loop(float step, float length) {
    if (length <= 0.0f) return advance_once(step);
    std::vector<Segment> segments;
    float t = time_;
    bool include = include_start_;
    float rest = step;
    for (int passes = 0; rest > 0.0f; ++passes) {
        if (t + rest < length) {
            segments.push_back({t, t + rest, include});
            t += rest;
            include = false;
            break;
        }
        // Whole rounds past the cap lose their events, but the time they take is still subtracted,
        // so time_ ends where it would without the cap.
        if (passes < kMaxPassesPerFrame) segments.push_back({t, length, include});
        rest -= length - t;
        t = 0.0f;
        include = true;
    }
    time_ = t;
    include_start_ = include;
    const unsigned generation = generation_;
    apply_pose(time_);
    for (const auto& s : segments)
        if (!fire(s.from, s.to, s.include_from) || generation != generation_) return false;
    return true;
}

bool AnimationPlayer::advance_ping_pong(float step, float length) {
    if (length <= 0.0f) return advance_once(step);
    std::vector<Segment> segments;
    float t = time_;
    bool include = include_start_;
    float rest = step;
    // Length 1, time 0.75 going forward and step 0.5 give the segments 0.75 to 1 and 1 to 0.75,
    // ending on the way back. At the cap the rest of the step is dropped and time_ rests at a
    // turn.
    for (int passes = 0; rest > 0.0f && passes <= kMaxPassesPerFrame; ++passes) {
        // A turn is the end of one pass and the start of the next: it fires once, as the end.
        const float room = forward_ ? length - t : t;
        if (rest < room) {
            const float to = forward_ ? t + rest : t - rest;
            segments.push_back({t, to, include});
            t = to;
            include = false;
            break;
        }
        const float end = forward_ ? length : 0.0f;
        segments.push_back({t, end, include});
        rest -= room;
        t = end;
        forward_ = !forward_;
        include = false;
    }
    time_ = t;
    include_start_ = include;
    const unsigned generation = generation_;
    apply_pose(time_);
    for (const auto& s : segments)
        if (!fire(s.from, s.to, s.include_from) || generation != generation_) return false;
    return true;
}

// Fires the events between `from` and `to` (either way round) in playback order; `to` is
// always included, `from` only at the start of a pass. False when an event ended the pass.
bool AnimationPlayer::fire(float from, float to, bool include_from) {
    const auto clip = current_;
    const auto& events = clip->events();
    const unsigned generation = generation_;
    auto due = [&](float t) {
        const float lo = std::min(from, to), hi = std::max(from, to);
        if (t < lo || t > hi) return false;
        // For a segment from 0.75 to 1 without its start, an event at 0.75 already belonged to the
        // step before, and one at 1 is due now.
        return include_from || t != from;
    };
    auto run = [&](const AnimationEvent& e) {
        if (!due(e.time)) return true;
        // The result is not used: an event that no component lists is logged and the pass goes on.
        fire_event(e);
        return generation == generation_ && !is_destroyed();
    };
    if (to >= from) {
        for (const auto& e : events)
            if (!run(e)) return false;
    } else {
        // Going back, events that share a time also fire in the reverse of the order they were
        // added.
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (!run(*it)) return false;
    }
    return true;
}

bool AnimationPlayer::fire_event(const AnimationEvent& e) {
    Node* receiver = event_receiver ? event_receiver.get() : &node();
    // Receivers are gathered before the first call, because a called method may change the
    // component list.
    std::vector<Component*> targets;
    for (const auto& c : receiver->components())
        if (!c->is_destroyed() && c->method_table().find(e.method)) targets.push_back(c.get());
    if (targets.empty()) {
        log::error(cat("animation event \"", e.method, "\" of \"", current_->name,
                       "\": no component of \"", receiver->name(), "\" lists it"));
        return false;
    }
    for (Component* c : targets)
        if (!c->is_destroyed()) c->invoke(e.method, e.arg);
    return true;
}

void AnimationPlayer::on_switch_on() {
    renderer_ = Renderer::current();
    if (renderer_) renderer_->animation_players().add(this);
    // A clip that has ended or was stopped does not count as playing, so switching on starts the
    // default clip again.
    if (playing_ || !play_on_switch_on || clips_.empty()) return;
    play(default_clip.empty() ? clips_.front()->name : default_clip);
}

void AnimationPlayer::on_switch_off() {
    if (renderer_) renderer_->animation_players().remove(this);
    renderer_ = nullptr;
}

}  // namespace engine
