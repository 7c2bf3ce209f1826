#pragma once
// The zones on the tight bends where the steering-assist rays of the player's car switch on.

#include "engine/core/scene.h"

namespace content {

struct SteeringRays;

/// Makes every brake zone of the built courses under `levels` (the stretch into each tight
/// bend) show the outer pair of `rays` while the player's car is inside it.
void wire_steering_zones(engine::Node& levels, const SteeringRays& rays);

}  // namespace content
