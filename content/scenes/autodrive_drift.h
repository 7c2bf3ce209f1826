#pragma once
// The waypoint driver's slides on the drift levels. Under the automatic gas the brakes barely
// slow a fast car, so on a wide road the driver came into the tight bends far too fast: it lost
// the drift points it could have scored there and, in the quicker cars, went off the road. Where
// the drift scoring runs, the driver takes those bends on the handbrake instead, as a drifting
// player does: the slide scrubs the speed off and scores.

class Olvex_CarControllerV3;

namespace content {

/// Whether the car's drift scoring is switched on (the drift levels' director does it).
bool DriftScoringOn(const Olvex_CarControllerV3& car);

/// Whether the driver holds the handbrake this frame for a slide through the bend ahead: only
/// while the car's drift scoring is on and it goes faster than `slideFrom` km/h, when it is
/// over `bendLimit` (the km/h the bend ahead allows) by more than a margin or its steering is
/// `saturated` (the bend asks for more than the keys reach, or the car runs wide to the fence).
bool SlideThroughBend(const Olvex_CarControllerV3& car, float bendLimit, bool saturated,
                      float slideFrom);

}  // namespace content
