#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "game/common/ObjectNames.h"
#include "game/common/SavedKeys.h"
#include "game/player_car/DriftManager.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/race/ButtonsCode.h"
#include "tests/support/harness.h"

// The race scene's drift scoring, once switched on, is fed by the player's car: a handbrake
// slide scores, the drift is banked when the slide ends and "TDS" holds the total at once.
TEST(DriftLevel, ASlideOfThePlayersCarIsScoredBankedAndSaved) {
    test::Harness h;
    engine::Prefs::set_int(keys::EndTutorial, 1);
    engine::Prefs::set_int(keys::StartRace, 6);
    h.load_scene("PlayScene");
    h.frames(2);
    auto* m = engine::find_first<DriftManager>(true);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->enabled()) << "the drift level's director switches it on";
    m->cancel_call("GiveRandomDriftPoints");  // only the slide's own points below
    h.seconds(7);                             // the level's start chain hands the car over at 6.5 s
    auto* car = engine::find(names::Varnok)->get_component<Olvex_CarControllerV3>();
    EXPECT_EQ(car->manager.get(), m);
    ASSERT_TRUE(car->canControl);
    car->scriptDriven = true;
    ButtonsCode::playerCarControl = true;
    DriverInput in;
    in.gas = 1;
    for (int i = 0; i < 180; ++i) {  // up to speed
        car->Drive(DriverInput::Driver::Script, in);
        h.frames(1);
    }
    in.steer = 1;
    in.handbrake = 1;
    float best = 0;
    for (int i = 0; i < 120; ++i) {
        car->Drive(DriverInput::Driver::Script, in);
        h.frames(1);
        best = std::max(best, m->driftScore);
    }
    EXPECT_GT(best, 0) << "speed " << car->speed;
    in = DriverInput{};
    in.brake = 1;
    for (int i = 0; i < 240; ++i) {
        car->Drive(DriverInput::Driver::Script, in);
        h.frames(1);
    }
    EXPECT_GT(m->totalDriftScore, 0);
    EXPECT_EQ(h.pref_int(keys::TDS, -1), static_cast<int>(m->totalDriftScore));
}
