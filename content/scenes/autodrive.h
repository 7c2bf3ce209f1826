#pragma once
// A scripted driver for headless runs (--autodrive): gas down the straight, a few turns, a
// hard brake, then handbrake slides. It holds the desktop keys, so the on-screen pedals and the
// tilt take them exactly as they take a player's.

#include "engine/core/scene.h"

class Olvex_CarControllerV3;

namespace content {

class Autodrive : public engine::Component {
public:
    /// Seconds since the first frame.
    float elapsed = 0;
    void on_first_frame() override;
    void on_frame() override;
    void on_destroy() override;
};

/// Adds the report section "car" (speed, gear, rpm, position) for the car named `name`.
void report_player_car(const char* name);

}  // namespace content
