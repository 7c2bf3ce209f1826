#pragma once
// The chase camera rig of the race view: rig (Olvex_Camera, wall-clip protection) > pivot >
// camera tagged "MainCamera", following the car it is given.

#include "engine/core/scene.h"

namespace content {

/// Builds the rig following `car` (which carries a car controller) and gives the car its
/// start-up distance glide.
engine::Node& build_chase_camera(engine::Node& car);

}  // namespace content
