/*
 * Makes a built course drivable by the computer cars: wiring lists the waypoints and brake zones
 * in child order and gives each opponent a disabled driver, which the release step later switches
 * on, so wiring has to come first.
 */
#include "content/levels/course_drivers.h"

#include "content/cars/car_models.h"
#include "content/cars/opponent.h"
#include "game/player_car/Olvex_AIBrakeZone.h"
#include "game/player_car/Olvex_AIBrakeZonesContainer.h"
#include "game/player_car/Olvex_AICarController.h"
#include "game/player_car/Olvex_AIWaypointsContainer.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/race/currentwaypoint.h"

namespace content {
namespace {

void brake_zones(const CourseLayout& layout) {
    engine::Node* zones = layout.brakeZones;
    if (!zones) return;
    auto& list = zones->add_component<Olvex_AIBrakeZonesContainer>();
    for (int i = 0; i < zones->child_count(); ++i) {
        engine::Node& zone = *zones->child(i);
        auto& brake = zone.add_component<Olvex_AIBrakeZone>();
        const auto k = static_cast<std::size_t>(i);
        // Speeds pair with zones by child index: with three zones and two speeds, the third zone
        // keeps the component's own default cap.
        if (k < layout.brakeZoneSpeeds.size()) brake.targetSpeed = layout.brakeZoneSpeeds[k];
        list.brakeZones.emplace_back(&zone);
    }
}

}  // namespace

Olvex_AIWaypointsContainer& wire_course_drivers(const CourseTable& table,
                                                const CourseLayout& layout) {
    auto& course = layout.waypoints->add_component<Olvex_AIWaypointsContainer>();
    for (int i = 0; i < layout.waypoints->child_count(); ++i)
        course.waypoints.emplace_back(layout.waypoints->child(i));
    brake_zones(layout);

    for (engine::Node* car : layout.opponents) {
        Olvex_AICarController& driver = make_opponent(*car, &course);
        driver.set_enabled(false);
        // The pass radius is set per level, and the car must already carry its tracker here, since
        // the lookup is dereferenced directly.
        car->get_component<currentwaypoint>()->nextWaypoint_PassRadius = table.passRadius;
    }
    return course;
}

void release_opponents(const CourseLayout& layout) {
    for (engine::Node* car : layout.opponents) {
        car_controller(*car).canControl = true;
        // A car that was never wired has no driver to enable and only gets canControl.
        if (auto* driver = car->get_component<Olvex_AICarController>()) driver->set_enabled(true);
    }
}

}  // namespace content
