/*
 * Puts a race on its feet for tests in two ways: one assembles a course, the player's car, the
 * on-screen controls and a waypoint driver in a bare scene, the other loads the race scene and
 * looks up the driver there. Both save the level and the finished tutorial before the load.
 */
#include "tests/support/course_race.h"

#include <stdexcept>

#include "content/cars/car_models.h"
#include "content/cars/opponent.h"
#include "content/hud/control_hud.h"
#include "content/levels/course_drivers.h"
#include "content/scenes/waypoint_autodrive.h"
#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "game/common/ObjectNames.h"
#include "game/common/SavedKeys.h"
#include "game/common/Tags.h"

namespace test {

content::CourseLayout race_on_course(Harness& h, int level) {
    const content::CourseTable& table = content::level_table(level);
    engine::Prefs::set_int(keys::StartRace, level);
    engine::Prefs::set_int(keys::EndTutorial, 1);
    content::CourseLayout layout;
    h.load_scene("Race", [&] {
        engine::Node& root = engine::create_node(table.rootName);
        // The course comes first, because its layout supplies the car's start pose and the
        // opponents released at the end.
        layout = content::build_level(level, root, 1);
        engine::Node& car = content::build_car(1, names::Varnok, layout.startPosition,
                                               engine::math::euler(layout.startEuler));
        car.set_tag(tags::Player);
        content::add_player_course_tracking(car);
        // The waypoint driver presses the on-screen pedals, as a player would.
        content::build_control_hud(content::car_controller(car), false);
        auto& player = engine::create_node("Autodrive").add_component<content::WaypointAutodrive>();
        player.level = level;
        player.passRadius = static_cast<float>(table.passRadius);
        // The opponents are let go last, once the player's car and its driver exist.
        content::release_opponents(layout);
    });
    return layout;
}

content::WaypointAutodrive& autodrive_race(Harness& h, int level, int car) {
    engine::Prefs::set_int(keys::EndTutorial, 1);
    engine::Prefs::set_int(keys::StartRace, level);
    engine::Prefs::set_int(keys::Choose_Cars, car);
    // Must be set before the load, as the driver is looked up straight after it.
    engine::Application::settings().options["autodrive"] = "";
    h.load_scene("PlayScene");
    auto* driver = engine::find_first<content::WaypointAutodrive>();
    if (!driver) throw std::runtime_error("the race scene has no waypoint driver");
    // Otherwise the driver could end the run at the finish, before the test has read its results.
    driver->quitWhenDone = false;
    return *driver;
}

}  // namespace test
