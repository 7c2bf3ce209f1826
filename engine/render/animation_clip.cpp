/*
 * Builds keyframe tracks and samples them at a given time. The key functions pack their argument
 * into a Vec4 for insert, which keeps the keys sorted with one key per time; the binary search in
 * sample depends on that order. A clip finds or adds tracks by property and path, and keeps its
 * events sorted by time.
 */
#include "engine/render/animation_clip.h"

#include <algorithm>

namespace engine {

AnimationTrack::AnimationTrack(TrackProperty p, std::string n) : property(p), path(std::move(n)) {
    // A blended flag would pass through fractions between its keys; Step holds 0 or 1 until the
    // next key.
    if (property == TrackProperty::Active) interpolation = Interpolation::Step;
}

void AnimationTrack::insert(float time, const Vec4& v) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), time,
                               [](const AnimationKey& k, float t) { return k.time < t; });
    // Replacing a key at an equal time keeps the times distinct, so the division in sample has no
    // zero gap.
    if (it != keys_.end() && it->time == time) {
        it->value = v;
        return;
    }
    keys_.insert(it, AnimationKey{time, v});
}

AnimationTrack& AnimationTrack::key(float time, const Vec3& v) {
    insert(time, Vec4(v, 0.0f));
    return *this;
}

AnimationTrack& AnimationTrack::key(float time, const Quat& q) {
    insert(time, Vec4(q.x, q.y, q.z, q.w));
    return *this;
}

AnimationTrack& AnimationTrack::key_euler(float time, const Vec3& degrees) {
    return key(time, math::euler(degrees));
}

AnimationTrack& AnimationTrack::key(float time, float v) {
    insert(time, Vec4(v, 0.0f, 0.0f, 0.0f));
    return *this;
}

AnimationTrack& AnimationTrack::key_active(float time, bool on) {
    insert(time, Vec4(on ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f));
    return *this;
}

Vec4 AnimationTrack::sample(float time) const {
    if (keys_.empty()) return Vec4(0);
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The checks above leave time strictly between the first and last key, so next is a real key
    // with one before it. With keys at 0, 1 and 3, time 1.5 gives prev 1, next 3 and t 0.25.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const AnimationKey& k) { return t < k.time; });
    auto prev = next - 1;
    if (interpolation == Interpolation::Step) return prev->value;
    const float t = (time - prev->time) / (next->time - prev->time);
    if (property == TrackProperty::Rotation) {
        const Quat a(prev->value.w, prev->value.x, prev->value.y, prev->value.z);
        const Quat b(next->value.w, next->value.x, next->value.y, next->value.z);
        const Quat q = math::slerp(a, b, t);
        return {q.x, q.y, q.z, q.w};
    }
    return math::lerp(prev->value, next->value, t);
}

AnimationClip::AnimationClip(std::string n, AnimationWrap w) : name(std::move(n)), wrap(w) {}

AnimationTrack& AnimationClip::track(TrackProperty property, const std::string& path) {
    for (auto& t : tracks_)
        if (t.property == property && t.path == path) return t;
    // Growing a deque at its end leaves references to earlier tracks valid; a vector could move
    // them.
    return tracks_.emplace_back(property, path);
}

AnimationTrack& AnimationClip::position(const std::string& path) {
    return track(TrackProperty::Position, path);
}
AnimationTrack& AnimationClip::rotation(const std::string& path) {
    return track(TrackProperty::Rotation, path);
}
AnimationTrack& AnimationClip::scale(const std::string& path) {
    return track(TrackProperty::Scale, path);
}
AnimationTrack& AnimationClip::active(const std::string& path) {
    return track(TrackProperty::Active, path);
}

AnimationTrack& AnimationClip::value(std::function<void(float)> setter) {
    // Added without a lookup: Value tracks share the empty path, so track() would return the first
    // one and its setter would be replaced.
    AnimationTrack& t = tracks_.emplace_back(TrackProperty::Value, std::string());
    t.setter = std::move(setter);
    return t;
}

void AnimationClip::add_event(float time, std::string method, Arg arg) {
    AnimationEvent e{time, std::move(method), std::move(arg)};
    // Events at equal times keep the order they were added in.
    auto it = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float t, const AnimationEvent& ev) { return t < ev.time; });
    events_.insert(it, std::move(e));
}

float AnimationClip::length() const {
    // A negative length means none was set. A last key at 2 and an event at 2.5 then give 2.5.
    if (length_ >= 0.0f) return length_;
    float end = 0.0f;
    for (const auto& t : tracks_) end = std::max(end, t.end_time());
    for (const auto& e : events_) end = std::max(end, e.time);
    return end;
}

}  // namespace engine
