#include "engine/math/curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

Curve::Curve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& key : keys) insert(key, false);
    update_auto_tangents();
}

int Curve::add_key(float time, float value) {
    const int index = insert(Keyframe{time, value}, true);
    if (index >= 0) update_auto_tangents();
    return index;
}

int Curve::add_key(const Keyframe& key) {
    const int index = insert(key, false);
    if (index >= 0) update_auto_tangents();
    return index;
}

int Curve::move_key(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    if (!std::isfinite(key.time) || has_key_at(key.time, index)) return -1;
    keys_.erase(keys_.begin() + index);
    auto_.erase(auto_.begin() + index);
    const int moved = insert(key, false);
    update_auto_tangents();
    return moved;
}

bool Curve::remove_key(int index) {
    if (index < 0 || index >= length()) return false;
    keys_.erase(keys_.begin() + index);
    auto_.erase(auto_.begin() + index);
    update_auto_tangents();
    return true;
}

float Curve::evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    // Written as negations so a NaN t reads the first key instead of indexing past the end.
    if (!(t > keys_.front().time)) return keys_.front().value;
    if (!(t < keys_.back().time)) return keys_.back().value;

    const auto after = std::upper_bound(keys_.begin(), keys_.end(), t,
                                        [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& k0 = *(after - 1);
    const Keyframe& k1 = *after;
    const float dt = k1.time - k0.time;  // > 0: times are distinct and sorted
    const float s = (t - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.out_tangent + h01 * k1.value + h11 * dt * k1.in_tangent;
}

int Curve::insert(const Keyframe& key, bool automatic) {
    if (!std::isfinite(key.time) || has_key_at(key.time, -1)) return -1;
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                     [](const Keyframe& k, float x) { return k.time < x; });
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    auto_.insert(auto_.begin() + index, automatic);
    return static_cast<int>(index);
}

bool Curve::has_key_at(float time, int except) const {
    for (int i = 0; i < length(); ++i) {
        if (i != except && keys_[i].time == time) return true;
    }
    return false;
}

// Automatic tangents, chosen so the curve never overshoots its keys:
// - an end key takes the slope of the segment next to it (two keys make a straight line);
// - an inner key takes the slope between its two neighbours, but 0 when it is a peak, a dip or
//   sits level with a neighbour, and at most 3x the gentler of its two segment slopes. With
//   those limits each segment is monotone between its keys, so two keys of equal value give a
//   flat stretch.
float Curve::auto_tangent(int i) const {
    const int n = length();
    if (n < 2) return 0.0f;
    const auto slope = [this](int a, int b) {
        return (keys_[b].value - keys_[a].value) / (keys_[b].time - keys_[a].time);
    };
    float m = 0.0f;
    if (i == 0) {
        m = slope(0, 1);
    } else if (i == n - 1) {
        m = slope(n - 2, n - 1);
    } else {
        const float before = slope(i - 1, i);
        const float after = slope(i, i + 1);
        if (before * after <= 0.0f) return 0.0f;
        const float limit = 3.0f * std::min(std::fabs(before), std::fabs(after));
        m = std::clamp(slope(i - 1, i + 1), -limit, limit);
    }
    // Keys a hair apart can overflow the slope; a flat tangent keeps evaluate() finite.
    return std::isfinite(m) ? m : 0.0f;
}

void Curve::update_auto_tangents() {
    for (int i = 0; i < length(); ++i) {
        if (!auto_[i]) continue;
        const float m = auto_tangent(i);
        keys_[i].in_tangent = m;
        keys_[i].out_tangent = m;
    }
}

}  // namespace engine
