#pragma once
// The ramp jumps of the race scene: on each ramp's "Jump Trigger" the jump's slow motion and a
// jump camera beside the ramp's end that keeps facing the player car.

#include "engine/core/scene.h"

namespace content {

/// Wires every "Jump Trigger" under `levels` (switched on or not) to the chase camera rig
/// `chase` and the player car `car`.
void wire_jump_cameras(engine::Node& levels, engine::Node& chase, engine::Node& car);

}  // namespace content
