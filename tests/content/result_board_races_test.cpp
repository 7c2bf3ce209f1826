// Whole races ending on the result board, headless with the course autodrive: what the board
// pays and shows after a win, a loss and a drift race, and Next from the board starting the
// next level by itself.

#include <gtest/gtest.h>

#include <string>

#include "content/levels/result_board.h"
#include "content/scenes/waypoint_autodrive.h"
#include "engine/app/report.h"
#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/common/SavedKeys.h"
#include "game/race/DriftLevelScoreCheck.h"
#include "game/race/NextCode.h"
#include "tests/support/harness.h"

namespace {

using engine::Prefs;

nlohmann::json race(test::Harness& h) { return engine::Report::build(h.engine(), 0)["race"]; }

void start(test::Harness& h, int level) {
    Prefs::set_int(keys::EndTutorial, 1);
    Prefs::set_int(keys::StartRace, level);
    Prefs::set_int(keys::RateUs, 1);  // the drift level shows the result panel, not the rate panel
    engine::Application::settings().options["autodrive"] = "";
    h.load_scene("PlayScene");
    if (auto* driver = engine::find_first<content::WaypointAutodrive>())
        driver->quitWhenDone = false;
    h.frames(1);
}

// Runs the race until its board has opened; returns the board.
NextCode* run_to_board(test::Harness& h) {
    for (int s = 0; s < 190; ++s) {
        if (NextCode* board = NextCode::instance.get()) return board;
        h.seconds(1);
    }
    return nullptr;
}

void click(test::Harness& h, engine::Node& button) {
    const engine::Vec2 at = button.get_component<engine::UiRect>()->screen_center();
    engine::Input::inject_pointer(1, engine::PointerPhase::Began, at);
    h.frames(1);
    engine::Input::inject_pointer(1, engine::PointerPhase::Ended, at);
    h.frames(2);
}

std::string place_line(const NextCode& board) {
    const engine::Text* t = board.randText.get();
    return t ? t->text : "<none>";
}

TEST(ResultBoardRaces, AWonRacePaysItsPointsAndTheBoardShowsFirstPlace) {
    test::Harness h;
    start(h, 13);  // (level 5 shows no place line)
    NextCode* board = run_to_board(h);
    ASSERT_NE(board, nullptr) << race(h).dump();
    const nlohmann::json r = race(h);
    EXPECT_EQ(r["state"], "finished");
    EXPECT_EQ(r["place"], 1);
    EXPECT_EQ(place_line(*board), "1st Position");
    ASSERT_TRUE(r["points"].is_object()) << r.dump();
    EXPECT_EQ(r["points"]["place"], 480);
    EXPECT_EQ(h.pref_int(keys::Coins), r["points"]["total"]) << r.dump();
    EXPECT_GT(h.pref_int(keys::Coins), 480 + 200 + 20);
    EXPECT_TRUE(board->node().find_child("Next")->active_in_tree());
}

TEST(ResultBoardRaces, NextOnTheBoardAfterLevelOneStartsLevelTwoByItself) {
    test::Harness h;
    start(h, 1);
    NextCode* board = run_to_board(h);
    ASSERT_NE(board, nullptr) << race(h).dump();
    const nlohmann::json r = race(h);
    const int place = r["place"];
    const char* places[] = {"", "1st Position", "2nd Position", "3rd Position"};
    ASSERT_TRUE(place >= 1 && place <= 3) << r.dump();
    EXPECT_EQ(place_line(*board), places[place]);
    EXPECT_EQ(h.pref_int(keys::Coins), r["points"]["total"]) << r.dump();
    EXPECT_GT(h.pref_int(keys::Coins), 0);

    click(h, *board->node().find_child("Next"));
    h.frames(5);
    EXPECT_EQ(NextCode::instance.get(), nullptr) << "the race scene was loaded again";
    EXPECT_EQ(h.pref_int(keys::StartRace), 2);
    h.seconds(8);
    const nlohmann::json next = race(h);
    EXPECT_EQ(next["level"], 2) << next.dump();
    EXPECT_EQ(next["level_object"], "Level 2");
    EXPECT_EQ(next["state"], "racing") << next.dump();
    EXPECT_TRUE(next["points"].is_null());
}

// The drift board across the finish line pays the drift total the car brings to the line.
TEST(ResultBoardRaces, TheDriftLevelsBoardPaysOnceAtTheLine) {
    test::Harness h;
    start(h, 6);
    NextCode* board = run_to_board(h);
    ASSERT_NE(board, nullptr) << race(h).dump();
    h.seconds(20);  // a lap course: the car may cross the line again
    const auto* drift = engine::find_first<DriftLevelScoreCheck>();
    ASSERT_NE(drift, nullptr);
    EXPECT_TRUE(drift->Paid());
    EXPECT_EQ(h.pref_int(keys::Score), drift->Total_ScoreCount);
    EXPECT_EQ(h.pref_int(keys::Score_Current), drift->Total_ScoreCount);
    EXPECT_EQ(drift->Total_ScoreCount, 2 * drift->Total);
    const nlohmann::json r = race(h);
    EXPECT_EQ(h.pref_int(keys::Coins), r["points"]["total"]) << r.dump();
}

}  // namespace
