#include <gtest/gtest.h>

#include <string>

#include "engine/app/report.h"
#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"
#include "game/player_car/DriftManager.h"
#include "tests/support/harness.h"

namespace {

// The race scene on career level `level`, the player on the course autodrive.
void start_race(test::Harness& h, int level) {
    engine::Prefs::set_int(keys::EndTutorial, 1);
    engine::Prefs::set_int(keys::StartRace, level);
    engine::Application::settings().options["autodrive"] = "";
    h.load_scene("PlayScene");
    h.frames(1);
}

nlohmann::json race(test::Harness& h) { return engine::Report::build(h.engine(), 0)["race"]; }

int racing_opponents() {
    engine::Node* cars = engine::find("AICars");
    if (!cars) return -1;
    int n = 0;
    for (int i = 0; i < cars->child_count(); ++i)
        if (!cars->child(i)->is_destroyed()) ++n;
    return n;
}

}  // namespace

// The elimination levels: the start chain switches the rounds on, a car is knocked out at each
// round's end, and the race ends won or lost, as the report says.
TEST(RaceRulesWiring, EliminationRoundsKnockCarsOutUntilTheRaceEnds) {
    for (int level : {2, 8}) {
        SCOPED_TRACE(level);
        test::Harness h;
        start_race(h, level);
        EXPECT_EQ(race(h)["state"], "intro");
        EXPECT_TRUE(race(h)["clock_s"].is_null()) << "the rounds wait for the start chain";
        const int field = racing_opponents();
        ASSERT_GT(field, 0);
        h.frames(60 * 8);
        const nlohmann::json at_start = race(h);
        EXPECT_EQ(at_start["state"], "racing");
        ASSERT_FALSE(at_start["clock_s"].is_null()) << "the rounds run after the start chain";
        nlohmann::json end;
        for (int i = 0; i < 60 * 140; i += 60) {
            h.frames(60);
            end = race(h);
            if (end["state"] != "racing") break;
        }
        EXPECT_TRUE(end["state"] == "finished" || end["state"] == "lost") << end.dump();
        EXPECT_LT(racing_opponents(), field) << "cars were knocked out";
        h.frames(120);
        EXPECT_EQ(race(h)["state"], end["state"]) << "the result stays shown";
    }
}

// The plain race clock counts down once the start chain switches it on; the four-opponent race
// (level 7) starts it through its director's rule-clock link.
TEST(RaceRulesWiring, TheRaceClockCountsDownAfterTheStartChain) {
    for (int level : {1, 7}) {
        SCOPED_TRACE(level);
        test::Harness h;
        start_race(h, level);
        EXPECT_TRUE(race(h)["clock_s"].is_null());
        h.seconds(8);
        const nlohmann::json first = race(h)["clock_s"];
        ASSERT_TRUE(first.is_number()) << race(h).dump();
        h.seconds(5);
        const nlohmann::json later = race(h)["clock_s"];
        ASSERT_TRUE(later.is_number());
        EXPECT_NEAR(first.get<int>() - later.get<int>(), 5, 1);
    }
}

// The drift level's start chain switches the drift scoring on; the report then carries its
// total.
TEST(RaceRulesWiring, TheDriftLevelSwitchesDriftScoringOn) {
    test::Harness h;
    start_race(h, 6);
    auto* m = engine::find_first<DriftManager>(true);
    ASSERT_NE(m, nullptr);
    h.seconds(8);
    EXPECT_TRUE(m->is_active_and_enabled());
    EXPECT_TRUE(race(h)["drift_total"].is_number());
}
