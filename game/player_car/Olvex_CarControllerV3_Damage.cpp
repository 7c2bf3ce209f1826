// Collisions, damage, the automatic reset and the respawn of a car. The hooks below are called
// from the car's set-up, frame and contacts.

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/race/currentwaypoint.h"

void Olvex_CarControllerV3::DamageInit() {}
void Olvex_CarControllerV3::Repair() {}
void Olvex_CarControllerV3::ResetCar() {}

// Back on the course, 1 m above the waypoint two behind the one the car heads for, facing along
// it (yaw 40 degrees before the control tutorial is done). The body keeps its velocity. A car
// without a course tracker has no pose to go back to and stays where it is.
void Olvex_CarControllerV3::WrongWayOfCar() {
    const currentwaypoint* tracker = get_component<currentwaypoint>();
    if (!tracker) {
        engine::log::info(engine::cat("car \"", node().name(), "\" has no course tracker: no respawn"));
        return;
    }
    transform().set_position(tracker->CurrentWayPointPosition + engine::Vec3(0, 1, 0));
    if (engine::Prefs::get_int(keys::EndTutorial, 0) == 1) {
        transform().set_rotation(tracker->CurrentWayPointRotation);
    } else {
        transform().set_local_euler_angles({0, 40, 0});
    }
    call_later("T1", 0.2);
}

void Olvex_CarControllerV3::on_contact_begin(const engine::Contact&) {}
void Olvex_CarControllerV3::on_contact_end(const engine::Contact&) {}
