#pragma once
// Computer-driven cars on a flat asphalt field with a straight course of waypoints along +z
// (far apart, so that the course trackers stay where a test puts them), the player car
// `Varnok` parked to the side.

#include <functional>
#include <vector>

#include "content/assets/car_assets.h"
#include "content/cars/car_models.h"
#include "content/cars/opponent.h"
#include "content/levels/ground.h"
#include "engine/physics/rigid_body.h"
#include "game/common/Tags.h"
#include "game/player_car/Olvex_AICarController.h"
#include "game/player_car/Olvex_AIWaypointsContainer.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/race/currentwaypoint.h"
#include "tests/support/harness.h"

namespace test {

class AIFixture {
public:
    /// `level` is written into "StartRace" before the scene is built; `extra` lays more of the
    /// scene (walls, zones) inside the same build.
    explicit AIFixture(int level = 1, std::function<void()> extra = {}, int opponents = 1) {
        engine::Prefs::set_int("StartRace", level);
        h.load_scene("AI", [&] {
            content::slab("Field", {0, 0, 0}, {600, 4000}, content::kAsphalt, engine::Vec4(0.3f));
            engine::Node& path = engine::create_node("Course");
            path.set_tag(tags::PlayerPath);
            course = &path.add_component<Olvex_AIWaypointsContainer>();
            for (int i = 0; i < 40; ++i) {
                engine::Node& wp = engine::create_node("WP" + std::to_string(i), &path);
                wp.transform().set_position({0, 0, 300.0f + 100.0f * static_cast<float>(i)});
                course->waypoints.emplace_back(&wp);
            }
            player = &content::build_car(1, "Varnok", {200, 0.05f, 0}, engine::Quat(1, 0, 0, 0));
            player->set_tag(tags::Player);
            content::add_player_course_tracking(*player);
            for (int i = 0; i < opponents; ++i) {
                engine::Node& car = content::build_car(3, "Opponent " + std::to_string(i + 1),
                                                       {-20.0f * static_cast<float>(i), 0.05f, 0},
                                                       engine::Quat(1, 0, 0, 0));
                content::make_opponent(car, course);
                cars.push_back(&car);
            }
            if (extra) extra();
        });
    }

    Olvex_AICarController& driver(int i = 0) {
        return *cars[i]->get_component<Olvex_AICarController>();
    }
    Olvex_CarControllerV3& car(int i = 0) { return content::car_controller(*cars[i]); }
    engine::RigidBody& body(int i = 0) { return *cars[i]->get_component<engine::RigidBody>(); }
    currentwaypoint& tracker(int i = 0) { return *cars[i]->get_component<currentwaypoint>(); }
    currentwaypoint& player_tracker() { return *player->get_component<currentwaypoint>(); }
    /// Frames of 1/50 s: one physics step each.
    void steps(int n) { h.frames(n, 0.02); }

    Harness h;
    Olvex_AIWaypointsContainer* course = nullptr;
    engine::Node* player = nullptr;
    std::vector<engine::Node*> cars;
};

}  // namespace test
