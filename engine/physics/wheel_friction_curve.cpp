#include "engine/physics/wheel_friction_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Rise: v * t * (2 - t) with t = slip / extremum (slope 2v/ex at zero, flat at the extremum).
// Fall: smoothstep from the extremum value to the asymptote value, flat at both ends.
float WheelFrictionCurve::value(float slip) const { return Shape(*this).value(slip); }

float WheelFrictionCurve::slope(float slip) const {
    const float s = std::abs(slip);
    const float ex = std::max(extremum_slip, 1e-4f);
    if (s <= ex) return extremum_value * 2 * (1 - s / ex) / ex;
    const float end = end_of_fall();
    if (s >= end) return 0;
    const float t = (s - ex) / (end - ex);
    return (asymptote_value - extremum_value) * 6 * t * (1 - t) / (end - ex);
}

}  // namespace engine
