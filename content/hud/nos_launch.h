#pragma once
// The launch off the start button and the boost button's push.
//
// The start button (the handbrake pedal) is a launch control: while it is held the gas and NOS
// pedals of every layout are let go, and letting it go holds both again, so the car leaves on
// full gas with the NOS burning; a flash round the NOS pedal marks each launch, and a hint over
// the start button shows until it is first used. A tap on the gas or NOS pedal takes them back.
//
// The boost button also gives the car one push forward as it is pressed.

#include <vector>

#include "content/levels/level_start.h"
#include "engine/core/scene.h"

class NOS_Boost2;
class Nitro;
namespace engine {
class Image;
}

namespace content {

struct NosLaunch {
    /// One per layout: its NOS pedal with the gas pedal of its scheme.
    std::vector<NOS_Boost2*> launch;
    Nitro* push = nullptr;
};

/// Builds the launch over the HUD layer `hud` and the push bound to `boostButton`.
NosLaunch build_nos_launch(engine::Node& hud, engine::Image& boostButton, const PlayerRig& rig);

}  // namespace content
