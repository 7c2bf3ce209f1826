#pragma once
// Keyframed animation: a clip holds tracks (the position, rotation, scale or active flag of the
// player's node or of a child by path, or any float through a setter) and events that call a
// listed method by name at a time. Keys interpolate linearly (rotations along the shorter
// arc); active flags and Step tracks hold each key until the next.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/method_table.h"
#include "engine/math/mathf.h"

namespace engine {

/// What happens at the end of a clip.
enum class AnimationWrap {
    Once,          ///< stops on the last pose
    Loop,          ///< starts again from 0
    PingPong,      ///< runs back to 0, then forward again
    ClampForever,  ///< holds the last pose and keeps playing
};

enum class TrackProperty { Position, Rotation, Scale, Active, Value };
enum class Interpolation { Linear, Step };

struct AnimationKey {
    float time = 0.0f;
    /// Position and scale in xyz, a rotation as a quaternion (x, y, z, w), a float in x.
    Vec4 value{0, 0, 0, 0};
};

class AnimationTrack {
public:
    AnimationTrack(TrackProperty property, std::string path);

    TrackProperty property;
    /// The animated node below the player's node ("Body/Wheel"); empty for the node itself.
    std::string path;
    /// Receives the value of a Value track (a UI colour channel, an alpha, a light intensity).
    std::function<void(float)> setter;
    Interpolation interpolation = Interpolation::Linear;

    // Keys; a key at a time already keyed replaces it. Each returns the track for chaining.
    AnimationTrack& key(float time, const Vec3& v);
    AnimationTrack& key(float time, const Quat& q);
    AnimationTrack& key_euler(float time, const Vec3& degrees);
    AnimationTrack& key(float time, float v);
    AnimationTrack& key_active(float time, bool on);

    const std::vector<AnimationKey>& keys() const { return keys_; }
    /// The value at `time` (the first key's before it, the last key's after it).
    Vec4 sample(float time) const;
    /// The time of the last key (0 without keys).
    float end_time() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    void insert(float time, const Vec4& v);
    std::vector<AnimationKey> keys_;
};

/// A method called by name on the receiving node's components when playback reaches `time`.
struct AnimationEvent {
    float time = 0.0f;
    std::string method;
    Arg arg;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name, AnimationWrap wrap = AnimationWrap::Once);

    std::string name;
    AnimationWrap wrap;

    // Tracks, made on first use; the references stay valid for the life of the clip.
    AnimationTrack& position(const std::string& path = {});
    AnimationTrack& rotation(const std::string& path = {});
    AnimationTrack& scale(const std::string& path = {});
    AnimationTrack& active(const std::string& path = {});
    /// A new float track feeding `setter`.
    AnimationTrack& value(std::function<void(float)> setter);

    void add_event(float time, std::string method, Arg arg = {});

    /// The length set, or else the time of the last key or event.
    float length() const;
    void set_length(float seconds) { length_ = seconds; }

    const std::deque<AnimationTrack>& tracks() const { return tracks_; }
    /// Events in time order.
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    AnimationTrack& track(TrackProperty property, const std::string& path);
    std::deque<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
    float length_ = -1.0f;
};

}  // namespace engine
