// The automatic reset and the respawn of a car (its hits and dents are in the _Collision file).

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"
#include "game/common/Tags.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/race/currentwaypoint.h"

// A car lying on its side or roof at walking pace for more than 1 s in all (the time is kept
// between spells) is put back on its wheels above the waypoint two behind its current one.
void Olvex_CarControllerV3::ResetCar() {
    // The saved key is looked up after the car's own tests: a car on the move never needs it.
    if (!rigid || speed >= 5 || rigid->is_kinematic() || !OlvexSettings().autoReset) return;
    if (engine::Prefs::get_int(keys::EndTutorial, 0) == 0) return;
    const float roll = transform().local_euler_angles().z;
    if (roll <= 60 || roll >= 300) return;
    resetTime += engine::Time::delta();
    if (resetTime <= 1) return;
    if (const currentwaypoint* tracker = get_component<currentwaypoint>()) {
        transform().set_position(tracker->CurrentWayPointPosition + engine::Vec3(0, 1, 0));
        // Facing as the current waypoint does on a course with city objects, turned round on
        // any other.
        if (engine::find_by_tag(tags::City)) {
            transform().set_rotation(tracker->rot);
        } else {
            transform().set_euler_angles(engine::math::euler_angles(tracker->rot) +
                                         engine::Vec3(0, 180, 0));
        }
        StopBody();
    }
    rigid->set_kinematic(false);
    call_later("T1", 0.2);
    resetTime = 0;
}

// Back on the course, 1 m above the waypoint two behind the one the car heads for, facing along
// it (yaw 40 degrees before the control tutorial is done), standing still. A car without a
// course tracker has no pose to go back to and stays where it is.
void Olvex_CarControllerV3::WrongWayOfCar() {
    const currentwaypoint* tracker = get_component<currentwaypoint>();
    if (!tracker) {
        engine::log::info(
            engine::cat("car \"", node().name(), "\" has no course tracker: no respawn"));
        return;
    }
    transform().set_position(tracker->CurrentWayPointPosition + engine::Vec3(0, 1, 0));
    if (engine::Prefs::get_int(keys::EndTutorial, 0) == 1) {
        transform().set_rotation(tracker->CurrentWayPointRotation);
    } else {
        transform().set_local_euler_angles({0, 40, 0});
    }
    StopBody();
    call_later("T1", 0.2);
}

// A car put back on the course starts from rest: one respawned after a fall would otherwise go
// on falling at its old speed.
void Olvex_CarControllerV3::StopBody() {
    if (!rigid) return;
    rigid->set_velocity(engine::Vec3(0));
    rigid->set_angular_velocity(engine::Vec3(0));
}
