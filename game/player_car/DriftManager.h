#pragma once
// Drift scoring of the race HUD. The player's car feeds it every frame (sliding flag, speed)
// and signals the start and the end of slides every physics step.

#include "engine/core/scene.h"

class DriftManager : public engine::Component {
public:
    float driftTime = 1;
    bool isDrifting = false;
    bool isDriftingTemp = false;
    float speed = 0;
    bool collided = false;

    /// A slide goes on: cancels every pending stop check.
    void StartDrfit();
    /// The car does not slide this step: checks `driftTime` seconds later whether it still
    /// does not, and then ends the drift.
    void StopDrift();
    /// The delayed check of StopDrift.
    void CheckStop();

    ENGINE_METHODS(DriftManager, StartDrfit, StopDrift, CheckStop)
};
