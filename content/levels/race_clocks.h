#pragma once
// The race's count-up clocks: one for the player and one per opponent, counting the seconds of
// the race from the moment the level's director switches its clock on.

#include <cstddef>

#include "engine/core/scene.h"

namespace content {

/// Puts the player's clock and the clocks of the first `opponents` opponents (at most five)
/// on `host`, the node of the level's race clock or rule timer.
void add_count_up_clocks(engine::Node& host, std::size_t opponents);

}  // namespace content
