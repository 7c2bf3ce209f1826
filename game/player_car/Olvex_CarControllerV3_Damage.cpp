// Collisions, damage, the automatic reset and the respawn of a car. The hooks below are called
// from the car's set-up, frame and contacts.

#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"
#include "game/player_car/Olvex_CarControllerV3.h"

void Olvex_CarControllerV3::DamageInit() {}
void Olvex_CarControllerV3::Repair() {}
void Olvex_CarControllerV3::ResetCar() {}

// Back on the course at the last waypoint. The pose comes from the car's course tracker, which
// the race scene gives its cars; before the control tutorial is done the car faces 40 degrees.
void Olvex_CarControllerV3::WrongWayOfCar() {
    if (engine::Prefs::get_int(keys::EndTutorial, 0) != 1)
        transform().set_local_euler_angles({0, 40, 0});
    call_later("T1", 0.2);
}

void Olvex_CarControllerV3::on_contact_begin(const engine::Contact&) {}
void Olvex_CarControllerV3::on_contact_end(const engine::Contact&) {}
