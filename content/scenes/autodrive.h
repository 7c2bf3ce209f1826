#pragma once
// A scripted driver for headless runs (--autodrive): full gas down the straight, a few turns,
// a hard stop, then handbrake slides. It writes the car's inputs the way the touch chain does.

#include "engine/core/scene.h"

class Olvex_CarControllerV3;

namespace content {

class Autodrive : public engine::Component {
public:
    engine::Ref<Olvex_CarControllerV3> car;
    /// Seconds since the first frame.
    float elapsed = 0;
    void on_first_frame() override;
    void on_frame() override;
};

/// Adds the report section "car" (speed, gear, rpm, position) for the car named `name`.
void report_player_car(const char* name);

}  // namespace content
