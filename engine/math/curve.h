#pragma once
// Keyed curves: cubic Hermite between keys sorted by time, constant outside them.

#include <initializer_list>
#include <vector>

namespace engine {

/// One key of a curve. Tangents are slopes (value per unit of time) on each side of the key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float in_tangent = 0.0f;
    float out_tangent = 0.0f;
};

/// A value over time given by keys. Keys stay sorted by time and no two share a time. Keys
/// added by time and value get automatic tangents that follow the curve as it changes; keys
/// given as a Keyframe keep the tangents they came with.
class Curve {
public:
    /// An empty curve; it evaluates to 0.
    Curve() = default;
    /// A curve of the given keys with their tangents; a key whose time is taken is dropped.
    Curve(std::initializer_list<Keyframe> keys);

    /// Adds a key with automatic tangents; returns its index, or -1 (nothing added) when a key
    /// already sits at that time or the time is not finite.
    int add_key(float time, float value);
    /// Adds a key with the tangents it carries; same index and -1 rules.
    int add_key(const Keyframe& key);
    /// Replaces key index by key (its tangents as given) and re-sorts; returns its new index,
    /// or -1 (nothing changed) on a bad index, when another key has that time, or a time that
    /// is not finite.
    int move_key(int index, const Keyframe& key);
    /// Removes key index; false (nothing changed) on a bad index.
    bool remove_key(int index);

    /// The keys in time order.
    const std::vector<Keyframe>& keys() const { return keys_; }
    /// The number of keys.
    int length() const { return static_cast<int>(keys_.size()); }

    /// The value at time t: the first key's value before it, the last key's value after it.
    float evaluate(float t) const;

private:
    int insert(const Keyframe& key, bool automatic);
    bool has_key_at(float time, int except) const;
    float auto_tangent(int index) const;
    void update_auto_tangents();

    std::vector<Keyframe> keys_;
    std::vector<bool> auto_;  // per key: tangents recomputed on every change
};

}  // namespace engine
