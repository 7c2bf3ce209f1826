// Each level's clock as the level plan gives it, and a clock switched on as a director does.

#include <gtest/gtest.h>

#include "content/levels/level_rules.h"
#include "engine/ui/text.h"
#include "game/race/CheckPoints_Time.h"
#include "game/race/CheckPoints_Time_C10.h"
#include "game/race/CountUpClocks.h"
#include "game/race/GameTime.h"
#include "game/race/TimeTOEliminate.h"
#include "tests/support/harness.h"

TEST(LevelRules, EveryLevelCarriesTheClockOfTheLevelPlan) {
    test::Harness h;
    for (int level = 1; level <= 15; ++level) {
        SCOPED_TRACE(level);
        content::LevelRules rules;
        h.build([&] { rules = content::build_level_rules(level, {}); });
        engine::Node* host = rules.gTime ? rules.gTime : rules.timer;
        ASSERT_NE(host, nullptr);
        EXPECT_FALSE(host->active_self());  // the director switches it on
        const bool race_clock = host->get_component<GameTime>() != nullptr;
        EXPECT_EQ(race_clock, !(level == 2 || level == 3 || level == 4 || level == 8 || level == 11));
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
    EXPECT_EQ(rules.gTime->get_component<engine::Text>()->text, "02:29");
}
