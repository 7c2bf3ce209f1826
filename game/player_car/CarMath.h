#pragma once
// Arithmetic the car's steps share.

#include <limits>

namespace carmath {

/// a / b, where a divisor of 0 (a top speed, shift threshold or engine limit of 0 in the scene)
/// gives the quotient's limit as the divisor falls to 0: +/-infinity, or 0 for 0 / 0. Every
/// caller clamps the result (itself or through lerp), so the car behaves as its formula does
/// at that limit (no idle with an idle speed of 0, the high-speed lock above 0 km/h with a
/// lock speed of 0) and the engine speed never turns NaN.
inline float ratio(float a, float b) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    if (b != 0) return a / b;
    if (a == 0) return 0;
    return a > 0 ? inf : -inf;
}

}  // namespace carmath
