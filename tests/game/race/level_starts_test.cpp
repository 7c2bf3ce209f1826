/*
 * Plays career levels 1 to 15 in turn, each in its own harness. The saved keys choose the level,
 * the first 7 s cover the director's start chain, whose hand-over time is compared with a table by
 * class, and 8 s more show the autodriven car leaving the grid and passing waypoints.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/levels/level_start.h"
#include "content/scenes/waypoint_autodrive.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "game/race/ButtonsCode.h"
#include "game/race/RaceDirector.h"
#include "tests/support/harness.h"

// Every career level of the race scene: its director's start chain runs to the hand-over at the
// moment its class gives, and the player car then drives away along its course.
TEST(LevelStarts, EveryLevelHandsOverAndTheCarDrivesAway) {
    // Classes missing from this table are expected to hand over at 6.5 s, the fallback chosen
    // below.
    const std::map<std::string, double> handover = {
        {"Challenge_1", 5.8}, {"Challenge_2", 6}, {"Challenge4", 5.2}};
    for (int level = 1; level <= 15; ++level) {
        SCOPED_TRACE(level);
        test::Harness h;
        engine::Prefs::set_int("EndTutorial", 1);
        engine::Prefs::set_int("StartRace", level);
        engine::Application::settings().options["autodrive"] = "";
        h.load_scene("PlayScene");
        h.frames(1);
        const double start = engine::Time::time_precise();
        const RaceDirector* d = RaceDirector::current.get();
        ASSERT_NE(d, nullptr);
        EXPECT_STREQ(d->ClassName(), content::level_director(level));
        engine::Node* car = engine::find("Varnok");
        ASSERT_NE(car, nullptr);
        const engine::Vec3 grid = car->transform().position();
        h.seconds(7);
        ASSERT_TRUE(d->handoverTime.has_value()) << d->ClassName();
        const auto it = handover.find(d->ClassName());
        const double want = it == handover.end() ? 6.5 : it->second;
        // Measured from the first frame after the load. The slack is eight frames, about 0.13 s,
        // either way, so a wanted 5.8 accepts roughly 5.67 to 5.93.
        EXPECT_NEAR(*d->handoverTime - start, want, 8.0 / 60) << d->ClassName();
        EXPECT_TRUE(ButtonsCode::playerCarControl);
        h.seconds(8);
        const auto* driver = engine::find_first<content::WaypointAutodrive>();
        ASSERT_NE(driver, nullptr);
        EXPECT_GT(engine::math::distance(car->transform().position(), grid), 80)
            << "the car drives away from the grid";
        EXPECT_GE(driver->passed, 5) << "along its course";
    }
}
