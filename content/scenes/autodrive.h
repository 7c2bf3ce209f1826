#pragma once
// A scripted driver for headless runs (--autodrive): gas down the straight, a few turns, a
// hard brake, then handbrake slides. It takes the player's car as its script driver (the
// touch chain then leaves the car alone) and hands its commands over through the car's driver
// seam every frame.

#include "engine/core/scene.h"

class Olvex_CarControllerV3;

namespace content {

class Autodrive : public engine::Component {
public:
    /// Seconds since the first frame.
    float elapsed = 0;
    /// The car driven: the player's car, found on the first frame.
    engine::Ref<Olvex_CarControllerV3> car;
    void on_first_frame() override;
    void on_frame() override;
    void on_destroy() override;
};

/// Adds the report section "car" (speed, gear, rpm, position) for the car named `name`.
void report_player_car(const char* name);

}  // namespace content
