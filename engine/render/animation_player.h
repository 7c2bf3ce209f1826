#pragma once
// Plays named animation clips on its node. The renderer samples every switched-on player at
// the animation point of the frame (after the timed calls and routines, before
// on_late_frame()), in scaled time unless `unscaled_time` is set.
//
// Events: each event fires once per pass over its time, when playback reaches or passes it;
// a loop's every round is a pass, and so is each direction of a ping-pong. Events fire in
// time order after the pose of the frame is applied. A time scale of 0 holds playback and
// its events. An event calls its method on every component of the receiving node (the
// player's own node unless `event_receiver` is set) that lists it; when none lists it, that
// is an error line.
//
// Switching the player on plays the default clip (from the start) unless a clip is already
// playing; switching it off leaves the pose and holds playback.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/animation_clip.h"

namespace engine {

class Renderer;

class AnimationPlayer final : public Component {
public:
    /// Adds `clip`, replacing a clip of the same name.
    void add_clip(std::shared_ptr<AnimationClip> clip);
    /// The clip named `name`, or null.
    std::shared_ptr<AnimationClip> clip(std::string_view name) const;
    const std::vector<std::shared_ptr<AnimationClip>>& clips() const { return clips_; }

    /// The clip switching on plays; empty plays the first clip added.
    std::string default_clip;
    bool play_on_switch_on = true;
    /// Playback rate (1 = as keyed); 0 holds.
    float speed = 1.0f;
    /// Runs on unscaled time (menus that animate while the game is paused).
    bool unscaled_time = false;
    /// The node whose components receive the events; empty: this node.
    Ref<Node> event_receiver;

    /// Plays `name` from `normalized_time` (0..1 of its length), restarting it when it is
    /// already playing, and applies that pose now. False with an error line for an unknown
    /// name.
    bool play(std::string_view name, float normalized_time = 0.0f);
    /// Stops where it is; the pose stays.
    void stop();
    bool is_playing() const { return playing_; }
    bool is_playing(std::string_view name) const;
    /// The length of clip `name` in seconds; 0 with an error line for an unknown name.
    float length(std::string_view name) const;
    /// The clip last played ("" before any).
    const std::string& current_clip() const;
    /// Seconds into the current clip.
    float time() const { return time_; }
    float normalized_time() const;
    /// Jumps to `seconds` in the current clip without firing events and applies the pose.
    void set_time(float seconds);

    /// Moves playback on by `dt` seconds (times `speed`), applies the pose, fires the events
    /// passed. The renderer calls it every frame.
    void advance(float dt);

    void on_switch_on() override;
    void on_switch_off() override;

private:
    void bind();
    void apply_pose(float at);
    bool fire(float from, float to, bool include_from);
    bool fire_event(const AnimationEvent& e);
    bool advance_once(float step);
    bool advance_loop(float step, float length);
    bool advance_ping_pong(float step, float length);

    std::vector<std::shared_ptr<AnimationClip>> clips_;
    std::shared_ptr<AnimationClip> current_;
    std::vector<Ref<Node>> targets_;  // per track of current_
    float time_ = 0.0f;
    bool playing_ = false;
    bool forward_ = true;
    bool include_start_ = true;  // the pass's first point has not been passed yet
    unsigned generation_ = 0;    // raised by play() and stop(), so an event can end a pass
    Renderer* renderer_ = nullptr;
};

}  // namespace engine
