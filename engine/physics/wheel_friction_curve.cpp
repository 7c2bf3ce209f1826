#include "engine/physics/wheel_friction_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Where the fall from the extremum ends. A curve whose asymptote slip does not lie beyond its
// extremum falls over the same distance mirrored past the extremum instead.
float end_of_fall(const WheelFrictionCurve& c) {
    const float ex = std::max(c.extremum_slip, 1e-4f);
    const float span = std::max(std::abs(c.asymptote_slip - ex), 1e-4f);
    return ex + span;
}

}  // namespace

// Rise: v * t * (2 - t) with t = slip / extremum (slope 2v/ex at zero, flat at the extremum).
// Fall: smoothstep from the extremum value to the asymptote value, flat at both ends.
float WheelFrictionCurve::value(float slip) const { return Shape(*this).value(slip); }

WheelFrictionCurve::Shape::Shape(const WheelFrictionCurve& c)
    : extremum_slip(std::max(c.extremum_slip, 1e-4f)),
      extremum_value(c.extremum_value),
      fall_end(end_of_fall(c)),
      fall(fall_end - extremum_slip),
      asymptote_value(c.asymptote_value),
      drop(c.asymptote_value - c.extremum_value) {}

float WheelFrictionCurve::slope(float slip) const {
    const float s = std::abs(slip);
    const float ex = std::max(extremum_slip, 1e-4f);
    if (s <= ex) return extremum_value * 2 * (1 - s / ex) / ex;
    const float end = end_of_fall(*this);
    if (s >= end) return 0;
    const float t = (s - ex) / (end - ex);
    return (asymptote_value - extremum_value) * 6 * t * (1 - t) / (end - ex);
}

float WheelFrictionCurve::peak() const {
    return std::max(std::max(extremum_value, asymptote_value), 0.0f);
}

}  // namespace engine
