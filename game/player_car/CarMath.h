#pragma once
// Arithmetic the car's steps share.

namespace carmath {

/// a / b, or 0 when b is not positive: a top speed, shift threshold or engine limit of 0 in the
/// scene must not turn the engine speed into NaN for the rest of the race.
inline float ratio(float a, float b) { return b > 0 ? a / b : 0; }

}  // namespace carmath
