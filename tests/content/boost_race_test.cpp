// A whole race in the race scene on the waypoint driver, with the boost button pressed whenever
// it is ready, the handbrake (the start button of the race bar) tapped once and the NOS pedal
// used whenever the NOS bar is full: the boost cycles, the bars fill and burn, the top speed is
// restored between the writers, and the speed never reads NaN. The closing note counts the
// gear-curve rebuilds (each drops the gearbox to gear 0) that the top-speed writers cause.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/common/ObjectNames.h"
#include "game/common/SavedKeys.h"
#include "game/player_car/MyBoostManager.h"
#include "game/player_car/NOS_Release.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Press_Gas_Brake.h"
#include "game/race/ButtonsCode.h"
#include "tests/support/harness.h"

using engine::Key;

TEST(BoostRace, BoostAndNosThroughAWholeRace) {
    test::Harness h;
    engine::Prefs::set_int(keys::EndTutorial, 1);
    engine::Prefs::set_int(keys::StartRace, 7);
    // Car 1 chosen: each brake press writes its 780 km/h over the restored 720.
    engine::Prefs::set_int(keys::Choose_Cars, 1);
    engine::Application::settings().options["autodrive"] = "";
    h.load_scene("PlayScene");
    h.frames(2);
    auto* boost = engine::find_first<MyBoostManager>(true);
    auto* bars = engine::find_first<Press_Gas_Brake>(true);
    ASSERT_TRUE(boost && bars);
    auto* button = boost->node().get_component<engine::Button>();
    ASSERT_NE(button, nullptr);

    int boosts = 0, nosBurns = 0, rebuilds = 0, gearDrops = 0, restored = 0, lastGear = 0;
    float lastOrg = -1;
    bool nan = false, nosHeld = false, flamesShown = false, finished = false;
    float lowest = 1;
    double nosSince = 0, handAt = 8;
    for (int frame = 0; frame < 60 * 140; ++frame) {
        const double t = engine::Time::time();
        if (boost->boostBtn->raycast_target && boost->Fill() >= 1 && t > 6) {
            button->press();
            ++boosts;
        }
        if (handAt > 0 && t >= handAt) {
            engine::Input::inject_key(Key::Space, true);
            h.frames(3);
            engine::Input::inject_key(Key::Space, false);
            handAt = -1;
        }
        if (!nosHeld && bars->NosFill() >= 1) {
            engine::Input::inject_key(Key::LeftShift, true);
            nosHeld = true;
            nosSince = t;
        } else if (nosHeld && t - nosSince > 1) {
            engine::Input::inject_key(Key::LeftShift, false);
            nosHeld = false;
            ++nosBurns;
            // A full race bar pours in what the released NOS burns: a handbrake hold lets
            // the race bar fall so the NOS bar burns down.
            engine::Input::inject_key(Key::Space, true);
            h.frames(30);
            engine::Input::inject_key(Key::Space, false);
        }
        h.frames(1);
        if (boost->isBoostPressed && boost->Fill() < 0.9f && boost->boostEffect)
            flamesShown = flamesShown || boost->boostEffect->active_self();
        engine::Node* car_node = engine::find(names::Varnok);
        // The finish sequence hides the car behind the result panel: the race is over.
        if (!car_node) {
            EXPECT_NE(engine::find("LevelComplete"), nullptr) << "hidden only at the finish";
            finished = true;
            break;
        }
        auto* car = car_node->get_component<Olvex_CarControllerV3>();
        if (std::isnan(car->speed)) nan = true;
        if (car->orgMaxSpeed != lastOrg) {
            if (lastOrg >= 0) ++rebuilds;
            // The rebuild drops the gearbox to gear 0: a reset the player feels from gear 1 up.
            if (lastOrg >= 0 && lastGear > 0 && car->currentGear == 0) ++gearDrops;
            lastOrg = car->orgMaxSpeed;
        }
        lastGear = car->currentGear;
        if (t > 10 && bars->NOS_FF && car->maxspeed == 720) ++restored;
        if (nosBurns > 0) lowest = std::min(lowest, bars->NosFill());
    }
    EXPECT_TRUE(finished) << "the race reached its finish";
    EXPECT_FALSE(nan) << "the speed never reads NaN";
    EXPECT_GE(boosts, 5) << "the boost is ready again every 10 s";
    EXPECT_TRUE(flamesShown) << "the boost flames found by their tag show while it runs";
    EXPECT_GE(nosBurns, 1) << "the NOS bar filled and the NOS pedal was used";
    EXPECT_LT(lowest, 0.8f) << "the released NOS burns the bar down";
    EXPECT_GT(restored, 0) << "car 1's base top speed, 720, restored between the writers";
    EXPECT_EQ(h.pref_int(keys::Auto_Control, 1), 1) << "the automatic player stays automatic";
    int padsLit = 0;
    for (auto* marks : engine::find_all<NOS_Release>(false))
        if (marks->Nitro2 && marks->Nitro2->active_self()) ++padsLit;
    EXPECT_GT(padsLit, 0) << "the player came past the pickups and lit their pads";
    std::printf(
        "boost race: %d boosts, %d NOS burns, %d gear-curve rebuilds (%d out of a gear "
        "above the first), %d pickup pads lit\n",
        boosts, nosBurns, rebuilds, gearDrops, padsLit);
    RecordProperty("gear_rebuilds", rebuilds);
    RecordProperty("gear_drops", gearDrops);
}
