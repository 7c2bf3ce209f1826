#pragma once
// Tyre friction as a function of slip: a smooth rise from (0, 0) to (extremum slip, extremum
// value) with zero slope there, a smooth fall (or rise) to (asymptote slip, asymptote value)
// with zero slope there, and the asymptote value beyond. `stiffness` scales the whole curve
// (the ground's grip).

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
};

}  // namespace engine
