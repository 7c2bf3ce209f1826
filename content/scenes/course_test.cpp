#include "content/scenes/course_test.h"

#include <string>

#include "content/cars/car_models.h"
#include "content/cars/opponent.h"
#include "content/hud/control_hud.h"
#include "content/levels/course_drivers.h"
#include "content/levels/levels.h"
#include "content/scenes/autodrive.h"
#include "content/scenes/chase_camera.h"
#include "content/scenes/course_trial_end.h"
#include "content/scenes/race_cars.h"
#include "content/scenes/waypoint_autodrive.h"
#include "engine/core/application.h"
#include "engine/prefs/prefs.h"
#include "game/common/ObjectNames.h"
#include "game/common/SavedKeys.h"
#include "game/common/Tags.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/race/ButtonsCode.h"

namespace content {

int chosen_level() {
    apply_level_option();
    const int level = engine::Prefs::get_int(keys::StartRace, 1);
    return level >= 0 && level <= kCareerLevels ? level : 1;
}

void build_course_test() {
    const int level = chosen_level();
    const int number = engine::Prefs::get_int(keys::Choose_Cars, 1);
    // A career course is raced after the tutorial; the race scene's controller marks it done
    // as it wakes, and so does this scene.
    if (level != kTutorialLevel) engine::Prefs::set_int(keys::EndTutorial, 1);
    const CourseTable& table = level_table(level);
    engine::Node& root = engine::create_node(table.rootName);
    const CourseLayout layout = build_level(level, root, number);

    engine::Node& car = build_car(number, names::Varnok, layout.startPosition,
                                  engine::math::euler(layout.startEuler));
    car.set_tag(tags::Player);
    add_player_course_tracking(car);
    engine::Node& chase = build_chase_camera(car);
    // The brakes do not write the top speed here: nothing would restore it (the race HUD does).
    const ControlHud hud = build_control_hud(*car.get_component<Olvex_CarControllerV3>(), false);
    add_course_trial_ends(layout, car, chase, hud.controls);
    report_player_car(names::Varnok);
    // No start chain here: the opponents drive off at once.
    release_opponents(layout);
    report_course_race(level);
    if (!engine::Application::option("autodrive")) {
        // No start chain here: the player steers at once.
        ButtonsCode::playerCarControl = true;
        return;
    }
    auto& driver = engine::create_node("Autodrive").add_component<WaypointAutodrive>();
    driver.level = level;
    driver.passRadius = static_cast<float>(table.passRadius);
    driver.quitWhenDone = engine::Application::headless();
    report_autodrive();
}

}  // namespace content
