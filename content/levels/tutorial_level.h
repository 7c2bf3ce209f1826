#pragma once
// The tutorial level's own content: its start chain, the director with the opening message,
// the scheme choice dialog (with the instruction carousel and the scrolling road), the three
// step lists over the control panels' own pedals, and the "next" buttons of the steps whose
// control is not a pedal (the steering wheel and the tilt).

#include "engine/core/scene.h"

namespace content {

struct PlayerRig;

/// Texts the tutorial shows.
inline constexpr const char* kTutorialWelcome = "Welcome, driver! Let's learn the controls.";

/// Builds the tutorial's content under its level `root`, wired to the player's `rig`.
void build_tutorial_level(engine::Node& root, const PlayerRig& rig);

}  // namespace content
