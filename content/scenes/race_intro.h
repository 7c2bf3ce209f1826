#pragma once
// The race intro of "PlayScene": the three environment backdrops (desert, night and city; the
// night one turns every car's low beams on), the intro scene with its glide camera, opponent
// spotlights, skip button and scheme choice, which the intro ends at once, and the level's own
// shot, a camera gliding up to the grid with a sound and a title, which closes itself after 6 s.
// The play objects (the dashboard) come on as the intro ends.

#include "engine/core/scene.h"

class Control;
class CutShotScript;

namespace content {

/// Builds the intro for career level `level` (1..15), its shot looking at the level's start
/// under `levelRoot` and at the player's car `playerCar`; `playObjects` are switched on when it
/// ends and `control` is the scene's scheme switcher. Returns the intro's switchboard.
CutShotScript& build_race_intro(int level, engine::Node& levelRoot, engine::Node& playerCar,
                                engine::Node* playObjects, Control* control);

/// Switches the low beams of every car in the scene on when its object comes on (the night).
class NightHeadlights : public engine::Component {
public:
    void on_switch_on() override;
};

}  // namespace content
