#pragma once
// The race paint appliers on the player's car models.

#include "engine/core/scene.h"

namespace content {

/// Puts the paint applier whose saved swatch belongs to car `number` on that car's race model
/// (car 1's swatch is read by Car2Paint and car 2's by Car1Paint), with the garage's colours.
void add_paint_applier(engine::Node& car, int number);

}  // namespace content
