// Each level's clock as the level plan gives it, and a clock switched on as a director does.

#include "content/levels/level_rules.h"

#include <gtest/gtest.h>

#include "content/levels/course_builder.h"
#include "content/levels/levels.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/race/CheckPointsCalculation.h"
#include "game/race/CheckPoints_Time.h"
#include "game/race/CheckPoints_Time_C10.h"
#include "game/race/CountUpClocks.h"
#include "game/race/GameTime.h"
#include "game/race/PositionManager.h"
#include "game/race/TimeTOEliminate.h"
#include "tests/support/harness.h"

// Builds the clocks of levels 1 to 15 from the level rules and checks which clock each one
// carries, then runs one clock and wires two levels' courses. Rules are built inside the harness's
// build callback and come out through captured locals, so the checks can follow them afterwards.
// Clocks start switched off, and the second test plays the director's part by activating one.
// Tests that loop over levels share one harness and clear each level's objects before the next.
TEST(LevelRules, EveryLevelCarriesTheClockOfTheLevelPlan) {
    test::Harness h;
    for (int level = 1; level <= 15; ++level) {
        SCOPED_TRACE(level);
        content::LevelRules rules;
        h.build([&] { rules = content::build_level_rules(level, {}); });
        // A level's clock sits on gTime or, where that is null, on timer; the checks below hold
        // for whichever object it is.
        engine::Node* host = rules.gTime ? rules.gTime : rules.timer;
        ASSERT_NE(host, nullptr);
        EXPECT_FALSE(host->active_self());  // the director switches it on
        const bool race_clock = host->get_component<GameTime>() != nullptr;
        // The five levels left out here are the ones the next checks give another clock: 3 and 4
        // run on checkpoints, 2, 8 and 11 on elimination rounds.
        EXPECT_EQ(race_clock,
                  !(level == 2 || level == 3 || level == 4 || level == 8 || level == 11));
        EXPECT_EQ(host->get_component<CheckPoints_Time>() != nullptr, level == 3);
        EXPECT_EQ(host->get_component<CheckPoints_Time_C10>() != nullptr, level == 4);
        EXPECT_EQ(host->get_component<CompleteTime>() != nullptr, level == 4);
        auto* rounds = host->get_component<TimeTOEliminate>();
        EXPECT_EQ(rounds != nullptr, level == 2 || level == 8 || level == 11);
        if (rounds) {
            EXPECT_EQ(rounds->Name.size(), 3u);
            EXPECT_EQ(rounds->Eliminated.size(), 5u);
            // The timer sits inside the object it hides when the race ends.
            EXPECT_EQ(host->parent(), rounds->Challenge4.get());
        }
        engine::destroy(*rules.canvas);
        h.frames(1);
    }
    // One past the last level gives an empty string.
    EXPECT_EQ(content::level_clock(16), std::string());
}

TEST(LevelRules, TheRaceClockRunsOnceItsDirectorSwitchesItOn) {
    test::Harness h;
    content::LevelRules rules;
    h.build([&] { rules = content::build_level_rules(7, {}); });
    h.seconds(5);
    EXPECT_FALSE(GameTime::timeInstance);
    rules.gTime->set_active(true);
    h.seconds(2.1);
    EXPECT_TRUE(GameTime::timeInstance);
    // The exact text also shows that the five seconds spent switched off were not counted, only
    // the 2.1 after activation.
    EXPECT_EQ(rules.gTime->get_component<engine::Text>()->text, "02:29");
}

TEST(LevelRules, TheTrialsCheckpointsChainInCourseOrderAndEveryCarIsRanked) {
    test::Harness h;
    for (int level : {3, 8}) {
        SCOPED_TRACE(level);
        content::LevelRules rules;
        content::CourseLayout layout;
        std::vector<engine::Node*> ranked;
        h.build([&] {
            engine::Node& root = engine::create_node("Root");
            layout = content::build_level(level, root);
            engine::Node& player = engine::create_node("Varnok", &root);
            rules = content::build_level_rules(level, {});
            // Wiring comes last because it needs the rules, the layout and the player together.
            ranked = content::wire_course_rules(level, rules, layout, &player);
        });
        ASSERT_EQ(ranked.size(), layout.opponents.size() + 1);
        for (engine::Node* car : ranked) {
            auto* ranker = car->get_component<PositionManager>();
            ASSERT_NE(ranker, nullptr);
            EXPECT_FALSE(ranker->enabled());  // the director switches the rankings on
            EXPECT_TRUE(ranker->positonDisplay_Object);
            EXPECT_EQ(ranker->waypoints_Container.get(), layout.waypoints);
            if (car->name() != "Varnok") {
                // For level 3 an opponent's name must contain "3_3", for level 8 "8_8".
                const std::string pattern = std::to_string(level) + "_" + std::to_string(level);
                EXPECT_NE(car->name().find(pattern), std::string::npos);
            }
        }
        const auto& cps = layout.checkpoints;
        // Level 8 has no checkpoints, so the loop below runs for level 3 alone.
        EXPECT_EQ(!cps.empty(), level == 3);
        for (std::size_t i = 0; i < cps.size(); ++i) {
            auto* cp = cps[i]->get_component<CheckPointsCalculation>();
            ASSERT_NE(cp, nullptr);
            // Labels count from 1: with four checkpoints, index 0 would show "1/4".
            EXPECT_EQ(cp->Show, std::to_string(i + 1) + "/" + std::to_string(cps.size()));
            EXPECT_EQ(cps[i]->active_self(), i == 0);
            // The last checkpoint has no successor, so its link is null.
            EXPECT_EQ(cp->Next_CheckPoint.get(), i + 1 < cps.size() ? cps[i + 1] : nullptr);
        }
        engine::destroy(*engine::find("Root"));
        engine::destroy(*rules.canvas);
        h.frames(1);
    }
}
