// Whole races on the career levels with opponents, headless: the player on the course autodrive
// ends at the finish line with a place and the result panel; the player held on the grid never
// gets there, the opponents come in through the gates and the race is lost.
//
// The elimination levels (2, 8, 11) end by their rounds before the line; their whole races are
// in race_rules_wiring_test.

#include <gtest/gtest.h>

#include "content/scenes/waypoint_autodrive.h"
#include "engine/app/report.h"
#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/prefs.h"
#include "game/common/ObjectNames.h"
#include "game/common/SavedKeys.h"
#include "game/race/CheckPoints_Time.h"
#include "game/race/CheckPoints_Time_C10.h"
#include "game/race/EnemyFinish.h"
#include "game/race/RaceDirector.h"
#include "tests/support/harness.h"

namespace {

nlohmann::json race(test::Harness& h) { return engine::Report::build(h.engine(), 0)["race"]; }

void start(test::Harness& h, int level, bool autodrive) {
    engine::Prefs::set_int(keys::EndTutorial, 1);
    engine::Prefs::set_int(keys::StartRace, level);
    if (autodrive) engine::Application::settings().options["autodrive"] = "";
    h.load_scene("PlayScene");
    // The run goes on after the finish (a headless run would end a moment after it).
    if (auto* driver = engine::find_first<content::WaypointAutodrive>())
        driver->quitWhenDone = false;
    h.frames(1);
}

int opponents() {
    const RaceDirector* d = RaceDirector::current.get();
    return d ? static_cast<int>(d->AICars.size()) : 0;
}

bool ended(const nlohmann::json& r) { return r["state"] == "finished" || r["state"] == "lost"; }

class FinishRaces : public testing::TestWithParam<int> {};

TEST_P(FinishRaces, TheAutodriveEndsAtTheLineWithAPlaceAndThePanel) {
    const int level = GetParam();
    test::Harness h;
    start(h, level, true);
    nlohmann::json r;
    for (int s = 0; s < 170 && !ended(r = race(h)); ++s) h.seconds(1);
    ASSERT_TRUE(ended(r)) << r.dump();
    ASSERT_TRUE(r["place"].is_number()) << r.dump();
    const int place = r["place"];
    EXPECT_GE(place, 1);
    EXPECT_LE(place, opponents() + 1);
    // First over the line wins, but on a drift level short of its drift points.
    const bool drift = level == 6 || level == 14;
    if (place > 1) {
        EXPECT_EQ(r["state"], "lost");
    } else if (!drift) {
        EXPECT_EQ(r["state"], "finished");
    }
    // The panel opens 4 s of game time after the line (longer in a jump's slow motion, which
    // only a pedal press ends).
    const auto panel_open = [&] {
        const std::string panels = race(h)["panels"].dump();
        return panels.find("LevelComplete") != std::string::npos ||
               panels.find("RateUS") != std::string::npos;
    };
    for (int i = 0; i < 12 && !panel_open(); ++i) h.seconds(1);
    EXPECT_TRUE(panel_open()) << race(h).dump();
    std::printf("level %d: %s, place %d, arrivals %s\n", level, r["state"].dump().c_str(), place,
                r["arrivals_s"].dump().c_str());
}

class HeldRaces : public testing::TestWithParam<int> {};

TEST_P(HeldRaces, HeldOnTheGridThePlayerLoses) {
    const int level = GetParam();
    test::Harness h;
    start(h, level, false);
    engine::Node* car = engine::find(names::Varnok);
    ASSERT_NE(car, nullptr);
    auto* body = car->get_component<engine::RigidBody>();
    nlohmann::json r;
    for (int s = 0; s < 175 && !ended(r = race(h)); ++s) {
        h.seconds(1);
        body->set_kinematic(true);  // the start chain's launch would release it
    }
    std::printf("level %d: %s, %d of %d opponents through, arrivals %s\n", level,
                r["state"].dump().c_str(), EnemyFinish::position, opponents(),
                r["arrivals_s"].dump().c_str());
    EXPECT_TRUE(r["place"].is_null()) << "the player never reached the line";
    EXPECT_EQ(r["state"], "lost") << r.dump();
    // From level 6 on the rubber band holds the opponents back while the player is far behind,
    // so the race clock runs out first.
    // (On level 1 the opponents now need about the whole clock after the intro.)
    if (level == 5) {
        EXPECT_GE(EnemyFinish::position, 1) << "the opponents came in through the gates";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, FinishRaces, testing::Values(1, 5, 6, 7, 9, 10, 12, 13, 14, 15));
INSTANTIATE_TEST_SUITE_P(Levels, HeldRaces, testing::Values(1, 5, 6, 7, 9, 10, 12, 13, 14, 15));

// The checkpoint trial is the level's own timer: the finish gate stops it, so a win is not
// followed by the timer's loss once it would have run out. (The fence level's autodrive hits
// more fences than that level allows.)
TEST(FinishRaces, TheRuleTimerStopsAtTheFinishLine) {
    for (int level : {3}) {
        SCOPED_TRACE(level);
        test::Harness h;
        start(h, level, true);
        nlohmann::json r;
        for (int s = 0; s < 170 && !ended(r = race(h)); ++s) h.seconds(1);
        ASSERT_EQ(r["state"], "finished") << r.dump();
        EXPECT_EQ(r["place"], 1);
        engine::Time::set_time_scale(1);  // the fence level's gate holds the game at the end
        h.seconds(150);
        const engine::Node* lose = nullptr;
        if (auto* t = engine::find_first<CheckPoints_Time>(true)) lose = t->Lose.get();
        if (auto* t = engine::find_first<CheckPoints_Time_C10>(true)) lose = t->Lose.get();
        ASSERT_NE(lose, nullptr);
        EXPECT_FALSE(lose->active_self()) << "the timer ran out after the win";
    }
}

}  // namespace
