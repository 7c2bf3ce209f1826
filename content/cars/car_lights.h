#pragma once
// What a car shows besides its body: lamps that light (head, brake, reverse and indicator
// lights, each glass glowing with its light), exhaust smoke, suspension arms, and the template of
// the sprung body joint the car package can hang a body on.

#include "engine/core/scene.h"

namespace content {

struct CarModel;

/// The name of the sprung body joint's template (a light body on a six-axis joint).
inline constexpr const char* kChassisJointTemplate = "OlvexAssets/Chassis Joint";

/// Registers the chassis joint's template.
void register_car_body_parts(engine::Assets& assets);

/// Gives a built body (`body`, under the car) its lamps and the car its exhausts.
void add_car_lights(engine::Node& car, engine::Node& body, const CarModel& model);

/// Gives a built car (its wheel colliders made) an arm to each wheel that swings with it.
void add_suspension_arms(engine::Node& car, const CarModel& model);

}  // namespace content
