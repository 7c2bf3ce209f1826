// The long drift lap (level 14) on the waypoint driver in the rally coupe, headless: sliding
// through the bends on the handbrake it scores well over the 500 drift points the lap asks for
// and crosses the line first, with the opponents still seconds short of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/scenes/autodrive_drift.h"
#include "content/scenes/waypoint_autodrive.h"
#include "engine/app/report.h"
#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "game/common/ObjectNames.h"
#include "game/common/SavedKeys.h"
#include "game/common/Tags.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/race/RaceDirector.h"
#include "game/race/currentwaypoint.h"
#include "tests/support/course_race.h"
#include "tests/support/harness.h"

namespace {

using engine::Vec3;

float flat(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Seconds an opponent still needs to the end of the course at its present speed: the way to
// the waypoint it heads for, then along the waypoints to the last.
float seconds_short(engine::Node& car, const engine::Node& path) {
    auto* tracker = car.get_component<currentwaypoint>();
    auto* controller = car.get_component<Olvex_CarControllerV3>();
    if (!tracker || !controller) return 0;
    if (tracker->coursePasses > 0) return 0;  // round already: through the line
    const int count = path.child_count();
    const int next = std::clamp(tracker->current_Waypoint, 0, count - 1);
    float metres = flat(car.transform().position(), path.child(next)->transform().position());
    for (int i = next; i + 1 < count; ++i)
        metres +=
            flat(path.child(i)->transform().position(), path.child(i + 1)->transform().position());
    return metres / std::max(controller->speed / 3.6f, 1.0f);
}

TEST(DriftRace, TheWaypointDriverWinsTheLongDriftLapInTheRallyCoupe) {
    test::Harness h;
    content::WaypointAutodrive* driver = &test::autodrive_race(h, 14, 6);
    h.frames(1);
    for (int frame = 0; frame < 150 * 60 && !driver->finished; ++frame) h.frames(1);
    ASSERT_TRUE(driver->finished) << driver->passed << " of " << driver->total << " waypoints";
    EXPECT_EQ(driver->passed, driver->total);

    // At the line: every opponent still a couple of seconds away from it.
    const engine::Node* path = engine::find_by_tag(tags::PlayerPath);
    const RaceDirector* director = RaceDirector::current.get();
    ASSERT_TRUE(path && director);
    ASSERT_EQ(director->AICars.size(), 3u);
    float lead = 1e9f;
    for (const auto& car : director->AICars)
        if (car) lead = std::min(lead, seconds_short(*car.get(), *path));
    EXPECT_GT(lead, 2) << "the nearest opponent was that many seconds short of the line";

    // The drift gate's verdict and the result panel.
    for (int s = 0; s < 6; ++s) h.seconds(1);
    const nlohmann::json race = engine::Report::build(h.engine(), 0)["race"];
    EXPECT_EQ(race["state"], "finished") << race.dump();
    EXPECT_EQ(race["place"], 1) << race.dump();
    const int drift = h.pref_int(keys::TDS, -1);
    EXPECT_GE(drift, 600) << "drift points at the line";
    std::printf("level 14, rally coupe: line at %.1f s, %.1f s ahead, %d drift points\n",
                static_cast<double>(driver->finishSeconds), static_cast<double>(lead), drift);
}

// The driver slides only where the drift scoring runs: every other level drives as before.
TEST(DriftRace, TheDriverSlidesOnlyOnTheDriftLevels) {
    for (const auto& [level, drift] : {std::pair{6, true}, {14, true}, {1, false}, {12, false}}) {
        SCOPED_TRACE(level);
        test::Harness h;
        engine::Prefs::set_int(keys::EndTutorial, 1);
        engine::Prefs::set_int(keys::StartRace, level);
        h.load_scene("PlayScene");
        h.seconds(8);  // past the start chain's hand-over
        engine::Node* node = engine::find(names::Varnok);
        ASSERT_NE(node, nullptr);
        auto* car = node->get_component<Olvex_CarControllerV3>();
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(content::DriftScoringOn(*car), drift);
        // Far over a bend's speed: a slide on a drift level, the plain brakes elsewhere.
        car->speed = 150;
        EXPECT_EQ(content::SlideThroughBend(*car, 80, false, 50), drift);
        EXPECT_FALSE(content::SlideThroughBend(*car, 145, false, 50)) << "near the bend's speed";
        car->speed = 40;
        EXPECT_FALSE(content::SlideThroughBend(*car, 20, true, 50)) << "too slow to slide";
    }
}

}  // namespace
