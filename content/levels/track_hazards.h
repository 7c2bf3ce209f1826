#pragma once
// The race scene's track components that need the whole scene: the fall-off zone under each
// course ending the race on a game-over panel whose Restart and Main Menu buttons lead on, the
// landing sound and shadow of the player's cars, the fence counters of the fence level with their
// count on its hits panel, the turn markers whose signs swing to the way out of each tight bend,
// and the guide arrow over the player's car on the levels with collection points (mirrored with
// the signs on the reversed courses).

#include "engine/core/scene.h"

class ButtonsCode;

namespace content {

struct PlayerRig;

/// Wires the built course under each level root of `levels` (only the active level has one).
void wire_track_hazards(engine::Node& levels, ButtonsCode& controller, const PlayerRig& rig);

}  // namespace content
