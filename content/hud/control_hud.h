#pragma once
// The race HUD's control panels, shared by every scene the player drives in: the three schemes
// (steering wheel, tilt, buttons), each with an automatic-gas and a manual-gas layout, the
// scheme and gas-mode buttons, the camera and respawn buttons, wired to the input aggregator
// and the scheme switcher.

#include "engine/core/scene.h"

class Olvex_CarControllerV3;

namespace content {

/// What the HUD gives back to the scene that builds it.
struct ControlHud {
    engine::Node* canvas = nullptr;
    engine::Node* controls = nullptr;  // carries Olvex_MobileButtons and Control
};

/// Builds the canvas "UICanvas" with the control panels for `car`. `racePlayerCar` links the
/// brake pedals' top-speed write (empty leaves the car's top speed alone).
ControlHud build_control_hud(Olvex_CarControllerV3& car, bool racePlayerCar);

}  // namespace content
