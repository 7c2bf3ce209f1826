// Links between the race's end pieces as a player meets them: a fall after the finish line
// leaves the result alone, the fence lap's win offers the rate panel, and the report names the
// settings panel opened from the pause panel.

#include <gtest/gtest.h>

#include <string>

#include "engine/app/report.h"
#include "engine/audio/audio_listener.h"
#include "engine/physics/collider.h"
#include "game/common/ObjectNames.h"
#include "game/common/SavedKeys.h"
#include "game/player_car/GameOverPlayerFall.h"
#include "game/race/ButtonsCode.h"
#include "game/race/ChallengeFinishPoints.h"
#include "tests/game/race/race_fixture.h"

namespace {

engine::Collider& player_collider() {
    engine::Node* car = engine::find(names::Varnok);
    return *car->find_child("Colliders/Body Collider")->get_component<engine::Collider>();
}

nlohmann::json race(test::RaceRun& run) { return engine::Report::build(run.h.engine(), 0)["race"]; }

bool listed(const nlohmann::json& panels, const std::string& name) {
    for (const auto& p : panels)
        if (p == name) return true;
    return false;
}

}  // namespace

// Over the line and then off the course: the win stands and no game over follows.
TEST(RaceEndLinks, AFallAfterTheFinishLineLeavesTheResult) {
    test::RaceRun run({{keys::EndTutorial, 1}, {keys::StartRace, 7}});
    run.h.seconds(8);
    auto* gate = engine::find_first<Challenge7FinishPoint>(true);
    auto* fall = engine::find_first<GameOverPlayerFall>(true);
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(fall, nullptr);
    EXPECT_FALSE(fall->FinishResult.empty()) << "the fall knows the finish line's result";
    gate->on_trigger_begin(player_collider());
    run.h.frames(5);
    fall->on_trigger_begin(player_collider());
    run.h.seconds(2.1);
    EXPECT_FALSE(test::RaceRun::shown("Fall Game Over"));
    run.h.seconds(3);
    EXPECT_TRUE(test::RaceRun::shown("LevelComplete"));
    EXPECT_EQ(race(run)["state"], "finished");
    engine::AudioListener::set_pause(false);
}

// Off the course with the race running: the game over it ends on is a loss, not a race that
// runs on in the report.
TEST(RaceEndLinks, AFallOffTheCourseIsReportedAsALoss) {
    test::RaceRun run({{keys::EndTutorial, 1}, {keys::StartRace, 14}});
    run.h.seconds(8);
    auto* fall = engine::find_first<GameOverPlayerFall>(true);
    ASSERT_NE(fall, nullptr);
    fall->on_trigger_begin(player_collider());
    EXPECT_EQ(race(run)["state"], "racing") << "until the game over shows";
    run.h.seconds(2.1);
    EXPECT_TRUE(test::RaceRun::shown("Fall Game Over"));
    EXPECT_EQ(race(run)["state"], "lost");
    engine::AudioListener::set_pause(false);
}

// The fence lap's win offers the rate panel until the player has rated; its stars lead on to
// the result panel.
TEST(RaceEndLinks, TheFenceLapWinOffersTheRatePanelUntilRated) {
    for (int rated : {0, 1}) {
        SCOPED_TRACE(rated);
        test::RaceRun run({{keys::EndTutorial, 1}, {keys::StartRace, 4}, {keys::RateUs, rated}});
        run.h.seconds(8);
        auto* gate = engine::find_first<Check10FinishPoints>(true);
        ASSERT_NE(gate, nullptr);
        ASSERT_TRUE(gate->RateUS_Pannel);
        gate->on_trigger_begin(player_collider());
        run.h.seconds(4.5);
        EXPECT_EQ(test::RaceRun::shown("RateUS"), rated == 0);
        EXPECT_EQ(test::RaceRun::shown("LevelComplete"), rated == 1);
        if (rated == 0) {
            run.click("Star2");
            run.click("Close");
            EXPECT_FALSE(test::RaceRun::shown("RateUS"));
            EXPECT_TRUE(test::RaceRun::shown("LevelComplete")) << "the stars lead on";
        }
        engine::AudioListener::set_pause(false);
    }
}

TEST(RaceEndLinks, TheReportNamesTheSettingsPanelOpenOverThePause) {
    test::RaceRun run({{keys::EndTutorial, 1}, {keys::StartRace, 7}});
    run.h.seconds(8);
    run.click("Pause");
    run.click("Settings");
    const nlohmann::json open = race(run)["panels"];
    EXPECT_TRUE(listed(open, "Pause Panel")) << open.dump();
    EXPECT_TRUE(listed(open, "Settings Panel")) << open.dump();
    run.click("Close");
    EXPECT_FALSE(listed(race(run)["panels"], "Settings Panel"));
}

// Restarted while the launch boost burns: the burn every car reads ends with the race it began
// in, so the next race's grid and the cars of any later scene do not run on it.
TEST(RaceEndLinks, ARestartDuringTheLaunchBoostEndsTheBurn) {
    test::RaceRun run({{keys::EndTutorial, 1}, {keys::StartRace, 7}});
    for (int frame = 0; frame < 60 * 12 && !ButtonsCode::isFirstBoost; ++frame) run.h.frames(1);
    ASSERT_TRUE(ButtonsCode::isFirstBoost) << "the start chain launches the car";
    run.click("Pause");
    run.click("Restart");
    run.h.frames(10);
    EXPECT_EQ(test::RaceRun::active_level(), "Level 7");
    EXPECT_FALSE(ButtonsCode::isFirstBoost);
}
