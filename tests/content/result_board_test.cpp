// The board on a result panel, on a fixture panel the way a gate shows it: the place line and
// the buttons a player clicks, the no-internet panel, and the drift board's trigger paying a
// car that crosses the line, once however often a lap brings it back.

#include "content/levels/result_board.h"

#include <gtest/gtest.h>

#include <string>

#include "content/hud/ui_kit.h"
#include "engine/audio/audio_listener.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneNames.h"
#include "game/common/Tags.h"
#include "game/player_car/DriftManager.h"
#include "game/race/ButtonsCode.h"
#include "game/race/DriftLevelScoreCheck.h"
#include "game/race/NextCode.h"
#include "game/race/SelectLevel.h"
#include "tests/game/ads_services/ads_fixture.h"
#include "tests/support/harness.h"

namespace {

using engine::Input;
using engine::Prefs;

// Shows a result panel under simulated taps and passing time, then reads back the texts, panel
// states and saved prefs. The fixture saves the level first and builds the panel hidden while the
// play scene loads, so a test sets up its race state, switches the panel on, runs some frames and
// only then taps. The finish-line test does without the fixture: it builds a bare scene in which a
// physics body carries the car through a trigger, and reads the payment from the prefs.
struct Panel {
    test::Harness h{test::no_content()};
    engine::Node* panel = nullptr;
    content::ResultBoard board;
    int plays = 0;

    explicit Panel(int level) {
        Prefs::set_int(keys::StartRace, level);
        h.load_scene(scenes::PlayScene, [this, level] {
            // The callback runs on every load of the scene, and Next causes a second one. That
            // load is only counted, so panel and board still hold what the first load built.
            if (++plays > 1) return;
            engine::Node& canvas = content::ui_kit::canvas("Result Canvas", 20);
            panel = &content::ui_kit::layer(canvas, "LevelComplete");
            // Hidden before the board is added, so the board starts only when a test shows the
            // panel, after the place or the network state has been set.
            panel->set_active(false);
            board = content::add_result_board(*panel, {.level = level});
        });
        h.frames(1);
    }
    // The path is looked up from the panel and must exist, since the result is used unchecked.
    // Press and release fall in separate frames at the same point, which makes them one tap, and
    // two more frames let its effect show.
    void click(const std::string& path) {
        const engine::Vec2 at =
            panel->find_child(path)->get_component<engine::UiRect>()->screen_center();
        Input::inject_pointer(1, engine::PointerPhase::Began, at);
        h.frames(1);
        Input::inject_pointer(1, engine::PointerPhase::Ended, at);
        h.frames(2);
    }
    std::string place_line() {
        return panel->find_child("Place Line")->get_component<engine::Text>()->text;
    }
};

TEST(ResultBoardContent, ShownPanelStartsTheBoardAndNextLeadsOn) {
    Panel p(7);
    // Set while the panel is still hidden, because the place line is written once the board
    // starts.
    NextCode::playerPosition = 2;
    p.panel->set_active(true);
    p.h.frames(2);
    EXPECT_EQ(p.place_line(), "2nd Position");
    EXPECT_TRUE(p.board.promotion->active_self());
    EXPECT_TRUE(engine::AudioListener::paused());
    p.click("Next");
    EXPECT_EQ(p.h.pref_int(keys::StartRace), 8);
    EXPECT_TRUE(ButtonsCode::isLevelReStart);
    // The fixture's own load counted 1, so 2 means that Next loaded the play scene exactly once
    // more.
    EXPECT_EQ(p.plays, 2);
}

TEST(ResultBoardContent, OfflineSkipOpensTheNoInternetPanelWhichClosesAgain) {
    Panel p(3);
    engine::Device::set_reachability(engine::Reachability::NotReachable);
    p.panel->set_active(true);
    p.h.frames(2);
    p.click("Skip");
    ASSERT_TRUE(p.board.internetPanel->active_self());
    p.click("Board No Internet/OK");
    EXPECT_FALSE(p.board.internetPanel->active_self());
    // Offline, Skip must not move the player on: the saved level was 3 and stays 3.
    EXPECT_EQ(p.h.pref_int(keys::StartRace), 3);
}

// A car driven over the finish line twice, as a lap would: the drift board pays once.
TEST(ResultBoardContent, DriftBoardOnTheFinishLinePaysOnceAPlayerCrossing) {
    test::Harness h(test::no_content());
    engine::Node* line = nullptr;
    engine::RigidBody* body = nullptr;
    DriftManager* drift = nullptr;
    content::ResultBoard board;
    h.build([&] {
        line = &engine::create_node("Finish Line");
        engine::Node& gate = engine::create_node("Finish Gate", line);
        gate.add_component<engine::BoxCollider>(engine::Vec3(20, 6, 4), engine::Vec3(0, 3, 0))
            .set_trigger(true);
        drift = &engine::create_node("Drift").add_component<DriftManager>();
        // Kept disabled, so the total written by hand further down is the one the car brings to
        // the line.
        drift->set_enabled(false);
        engine::Node& canvas = content::ui_kit::canvas("Result Canvas", 20);
        engine::Node& panel = content::ui_kit::layer(canvas, "LevelComplete");
        panel.set_active(false);
        board = content::add_result_board(panel, {.level = 6, .finishLine = line, .drift = drift});
        engine::Node& car = engine::create_node("Varnok");
        car.set_tag(tags::Player);
        car.transform().set_position({0, 1, -20});
        car.add_component<engine::BoxCollider>(engine::Vec3(2, 1, 4));
        body = &car.add_component<engine::RigidBody>();
        // There is no ground in this scene, so with gravity on the car would drop away instead of
        // passing through the gate.
        body->set_use_gravity(false);
    });
    ASSERT_NE(board.driftBoard, nullptr);
    ASSERT_TRUE(board.driftBoard->Check2);
    h.frames(1);
    // Before a crossing the points are null, not a row of zeros.
    EXPECT_TRUE(content::paid_result_points().is_null());
    drift->totalDriftScore = 250.7f;
    const int coins = h.pref_int(keys::Coins);
    for (float v : {20.0f, -20.0f, 20.0f}) {  // over the line, back, and over again
        body->set_velocity({0, 0, v});
        // Two seconds at speed 20 cover about 40 units, so the car goes from z = -20 to 20, back,
        // and over again, passing the gate at z = 0 three times.
        h.seconds(2);
    }
    // The drift total of 250.7 counts as 250, its fraction dropped. The distance points are read
    // from the board because they are not fixed here: if they were 10, plain would be 285, coins
    // would rise by 285 and Score would be 570.
    const int plain = 25 + board.driftBoard->check_Distance_Points + 250;
    EXPECT_EQ(h.pref_int(keys::Coins), coins + plain);
    EXPECT_EQ(h.pref_int(keys::Score), 2 * plain);
    // The race report's points rows.
    const nlohmann::json points = content::paid_result_points();
    EXPECT_EQ(points["place"], 25);
    EXPECT_EQ(points["drift"], 250);
    EXPECT_EQ(points["time"], 0);
    EXPECT_EQ(points["total"], plain);
}

// The board's coin video goes through the ad manager; the race's reward handler pays it.
TEST(ResultBoardContent, TheCoinVideoPaysAHundredThroughTheRace) {
    Panel p(7);
    test::loaded_ads_package(p.h);
    p.h.build([] { engine::create_node("Level Activator").add_component<SelectLevel>(); });
    p.h.frames(1);
    p.panel->set_active(true);
    p.h.seconds(6);  // the interstitial the board opens with
    // Set after the opening interstitial, so the coins start from a known 20 and the video's
    // hundred makes 120.
    Prefs::set_int(keys::Coins, 20);
    p.click("Video Coins");
    p.h.seconds(8);
    EXPECT_EQ(p.h.pref_int(keys::Coins), 120);
}

TEST(ResultBoardContent, OnlyTheDriftLevelsCarryTheDriftBoard) {
    // Both sides are true or false, so a board on a wrong level fails just as a missing one on 6
    // or 14 does.
    for (int level = 1; level <= 15; ++level)
        EXPECT_EQ(content::has_drift_board(level), level == 6 || level == 14) << level;
}

}  // namespace
