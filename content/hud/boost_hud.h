#pragma once
// The race's boost pieces: the boost button (the HUD's NOS button) with its bar, sound, boost
// flames (tagged "nitro") on the car and air streaks (tagged "AirEffect") before the camera,
// the boost camera on the chase rig and the race camera switcher it keeps on the chase view;
// the race and NOS bars of the challenge levels with their lock and animation, bound to the
// handbrake (the start button) and the NOS pedals; the top-speed restore on the player car
// and the NOS pedals' boost handler, which the level's director switches on; the start
// button's launch and the boost button's push (nos_launch.h); and the NOS pickups of the
// courses, paying into the player car and re-arming their marks (nos_marks.h).

#include "content/hud/nos_launch.h"
#include "content/levels/level_start.h"
#include "engine/core/scene.h"

class MyBoostManager;
class Press_Gas_Brake;
class CarSpeed;
class NOS_Boost;
class RaceDirector;
class Olvex_CarControllerV3;
namespace engine {
class Image;
}

namespace content {

struct BoostHud {
    MyBoostManager* boost = nullptr;
    Press_Gas_Brake* bars = nullptr;
    CarSpeed* carSpeed = nullptr;
    NOS_Boost* nosBoost = nullptr;
    NosLaunch launch;
};

/// Builds the boost pieces over the HUD layer `hud`, making `boostButton` (a button image on
/// it) the boost button.
BoostHud build_boost_hud(engine::Node& hud, engine::Image& boostButton, const PlayerRig& rig);

/// Hands the director the top-speed restore and the NOS pedals' boost handler it switches on.
void link_boost(RaceDirector& director, const BoostHud& boost);

/// Makes every NOS pickup under `root` (the objects named "NOS Pickup <n>") pay into `car`.
void wire_nos_pickups(engine::Node& root, Olvex_CarControllerV3& car);

}  // namespace content
