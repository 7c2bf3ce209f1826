#pragma once
// The race's dashboard, at the foot of the screen between the thumbs: a speedometer with the
// speed and gear, a rev counter, a NOS gauge with its fill, the ABS, ESP, handbrake, head light
// and indicator lamps, buttons for the engine, head lights, indicators and hazard lights, and
// the gear lever (reverse, neutral, drive). It reads the car the player drives.

#include "engine/core/scene.h"

class Olvex_DashboardInputs;

namespace content {

struct Dashboard {
    engine::Node* canvas = nullptr;
    /// Everything the player sees of it.
    engine::Node* panel = nullptr;
    Olvex_DashboardInputs* inputs = nullptr;
};

/// Builds the dashboard's canvas "Dashboard" (on; its parent decides when it shows).
Dashboard build_dashboard();

}  // namespace content
