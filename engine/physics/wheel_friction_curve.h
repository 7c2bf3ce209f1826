#pragma once
// Tyre friction as a function of slip: a smooth rise from (0, 0) to (extremum slip, extremum
// value) with zero slope there, a smooth fall (or rise) to (asymptote slip, asymptote value)
// with zero slope there, and the asymptote value beyond. `stiffness` scales the whole curve
// (the ground's grip).

#include <algorithm>
#include <cmath>

namespace engine {

struct WheelFrictionCurve {
    float extremum_slip = 0.2f;
    float extremum_value = 1;
    float asymptote_slip = 0.8f;
    float asymptote_value = 0.75f;
    float stiffness = 1;

    /// The curve at |slip|, without the stiffness.
    float value(float slip) const;
    /// d value / d |slip| at |slip|, without the stiffness.
    float slope(float slip) const;
    /// The largest value the curve takes, without the stiffness.
    float peak() const;

    /// The curve's figures that do not depend on the slip, worked out once for a run of
    /// evaluations (a wheel's spin sub-steps take dozens a step); `value` gives what the
    /// curve's own `value` gives.
    struct Shape {
        explicit Shape(const WheelFrictionCurve& c);
        float value(float slip) const;

        float extremum_slip, extremum_value, fall_end, fall, asymptote_value, drop;
    };

    /// Where the fall from the extremum ends. A curve whose asymptote slip does not lie beyond
    /// its extremum falls over the same distance mirrored past the extremum instead.
    float end_of_fall() const;
};

// Inline: a wheel reads its curves' shapes and peaks every step.

inline float WheelFrictionCurve::end_of_fall() const {
    const float ex = std::max(extremum_slip, 1e-4f);
    const float span = std::max(std::abs(asymptote_slip - ex), 1e-4f);
    return ex + span;
}

inline float WheelFrictionCurve::peak() const {
    return std::max(std::max(extremum_value, asymptote_value), 0.0f);
}

inline WheelFrictionCurve::Shape::Shape(const WheelFrictionCurve& c)
    : extremum_slip(std::max(c.extremum_slip, 1e-4f)),
      extremum_value(c.extremum_value),
      fall_end(c.end_of_fall()),
      fall(fall_end - extremum_slip),
      asymptote_value(c.asymptote_value),
      drop(c.asymptote_value - c.extremum_value) {}

inline float WheelFrictionCurve::Shape::value(float slip) const {
    const float s = std::abs(slip);
    const float ex = extremum_slip;
    if (s <= ex) {
        const float t = s / ex;
        return extremum_value * t * (2 - t);
    }
    if (s >= fall_end) return asymptote_value;
    const float t = (s - ex) / fall;
    const float smooth = t * t * (3 - 2 * t);
    return extremum_value + drop * smooth;
}

}  // namespace engine
