/*
 * Turns the scene's course trackers into JSON for the report, reading the cars each time the
 * section is produced rather than when it is registered.
 */
#include "content/scenes/race_cars.h"

#include "engine/app/report.h"
#include "engine/core/scene.h"
#include "game/common/Tags.h"
#include "game/player_car/Olvex_AICarController.h"
#include "game/race/currentwaypoint.h"

namespace content {

nlohmann::json race_cars() {
    nlohmann::json out = nlohmann::json::array();
    for (currentwaypoint* tracker : engine::find_all<currentwaypoint>()) {
        engine::Node& car = tracker->node();
        // A car without this component, such as one not driven by the computer, gets a null lap.
        const auto* driver = car.get_component<Olvex_AICarController>();
        out.push_back({{"name", car.name()},
                       {"player", car.compare_tag(tags::Player)},
                       {"waypoint", tracker->current_Waypoint},
                       {"lap", driver ? nlohmann::json(driver->lap) : nlohmann::json(nullptr)},
                       {"finished", nullptr}});
    }
    return out;
}

// The level is captured by value because the callback outlives this call; without a running engine
// the section is null, as there is no scene to search.
void report_course_race(int level) {
    engine::Report::add_section("race", [level]() -> nlohmann::json {
        if (!engine::Engine::try_current()) return nullptr;
        return {{"level", level}, {"cars", race_cars()}};
    });
}

}  // namespace content
