/*
 * Turns a finished car into a racer by adding components to its root node. An opponent gets the
 * hidden flame, the computer-driving flag, a tracker and a driver, the last two on the same
 * course. The player's car gets a tracker with no course set and the wrong-way script.
 */
#include "content/cars/opponent.h"

#include "content/cars/car_models.h"
#include "engine/render/particle_system.h"
#include "game/player_car/Olvex_AICarController.h"
#include "game/player_car/Olvex_AIWaypointsContainer.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/race/WrongWayScript.h"
#include "game/race/currentwaypoint.h"

namespace content {
namespace {

// A short blue flame behind the car.
void boost_effect(engine::Node& car) {
    engine::Node& fx = engine::create_node("Boost Effect", &car);
    fx.transform().set_local_position({0, 0.5f, -2.4f});
    auto& ps = fx.add_component<engine::ParticleSystem>();
    ps.rate_over_time = 60;
    ps.start_lifetime = {0.15f, 0.3f};
    ps.start_speed = {4, 6};
    ps.start_size = {0.25f, 0.4f};
    ps.start_color = engine::ColorRange(engine::Vec4(0.4f, 0.6f, 1, 0.9f));
    ps.end_color_multiplier = engine::Vec4(1, 1, 1, 0);
    // Moves the flame ahead of the children the car already has. Another child put at index 0
    // later would take its place as first child.
    fx.set_sibling_index(0);
    fx.set_active(false);
}

}  // namespace

currentwaypoint& add_course_tracker(engine::Node& car, Olvex_AIWaypointsContainer* course,
                                    bool smart) {
    auto& tracker = car.add_component<currentwaypoint>();
    tracker.waypoints_Container = course;
    tracker.isSmartAi = smart;
    return tracker;
}

Olvex_AICarController& make_opponent(engine::Node& car, Olvex_AIWaypointsContainer* course) {
    boost_effect(car);
    car_controller(car).AIController = true;
    add_course_tracker(car, course);
    auto& driver = car.add_component<Olvex_AICarController>();
    driver.waypointsContainer = course;
    return driver;
}

void add_player_course_tracking(engine::Node& car) {
    // Passing null leaves the course unset, and isSmartAi takes its default of true.
    add_course_tracker(car, nullptr);
    car.add_component<WrongWayScript>();
}

}  // namespace content
