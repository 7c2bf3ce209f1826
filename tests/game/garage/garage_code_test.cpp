// The garage controller over the real "Garage" scene: the entry, the carousel, buying and
// choosing cars, the bonus car.

#include <gtest/gtest.h>

#include <optional>

#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/animation_player.h"
#include "engine/render/material.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/garage/GarageCode.h"
#include "tests/support/harness.h"

namespace {

using engine::Prefs;

struct Garage {
    test::Harness h;
    GarageCode* g = nullptr;

    explicit Garage(const std::function<void()>& keys = {}) {
        if (keys) keys();
        enter();
    }
    void enter() {
        h.load_scene("Garage");
        h.frames(1);
        g = GarageCode::Instance.get();
        EXPECT_NE(g, nullptr);
    }
    static bool on(const engine::Ref<engine::Node>& n) { return n.get() && n->active_self(); }
    int shown_model() const {
        int found = 0, count = 0;
        for (std::size_t i = 0; i < g->Cars.size(); ++i)
            if (on(g->Cars[i])) found = static_cast<int>(i) + 1, ++count;
        return count == 1 ? found : -count;
    }
    std::string price() const { return g->Buy_Button_Text->text; }
};

}  // namespace

// A fresh install chooses car 1 and paints the seven bodies their first-run colours once; the
// bodies keep whatever colour they have when the garage is entered again.
TEST(GarageEntry, FirstRunColoursOnceAndKeptAcrossVisits) {
    Garage s;
    EXPECT_EQ(s.h.pref_int("Choose_Cars"), 1);
    EXPECT_EQ(s.h.pref_int("DefaultColor"), 1);
    EXPECT_EQ(s.shown_model(), 1);
    const int first_run[7] = {5, 3, 4, 1, 6, 2, 9};
    ASSERT_EQ(s.g->carBody.size(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(s.g->carBody[i]->color, s.g->clr[first_run[i]]) << "car " << i + 1;
    s.g->Changecolor(7);
    s.enter();
    EXPECT_EQ(s.g->carBody[0]->color, s.g->clr[7]) << "a second entry does not repaint";
}

// The carousel wraps both ways; a car not owned shows its price and no select, an owned car
// (car 2 unlocked by videos too) select and no price.
TEST(GarageCarousel, WrapsAndFollowsOwnership) {
    struct Case {
        int chosen;
        bool videos;  // "UnLock_Car2" = 1
        int steps;    // + right, - left
        int shown;
        bool buy, select;
        const char* price;
    };
    for (const Case& c :
         {Case{7, false, 1, 1, false, true, ""}, Case{7, false, -1, 6, false, true, ""},
          Case{1, false, -1, 7, true, false, "20000"}, Case{1, false, 1, 2, true, false, "5000"},
          Case{1, false, 2, 3, true, false, "8000"}, Case{1, true, 1, 2, false, true, ""},
          Case{2, true, 0, 2, false, true, ""}, Case{4, false, 0, 4, true, false, "12000"}}) {
        SCOPED_TRACE(testing::Message() << "chosen " << c.chosen << " steps " << c.steps);
        Garage s([&] {
            Prefs::set_int("Choose_Cars", c.chosen);
            if (c.videos) Prefs::set_int("UnLock_Car2", 1);
        });
        for (int i = 0; i < c.steps; ++i) s.g->Car_Right();
        for (int i = 0; i < -c.steps; ++i) s.g->Car_Left();
        EXPECT_EQ(s.shown_model(), c.shown);
        EXPECT_EQ(s.g->ShownCar(), c.shown);
        EXPECT_EQ(Garage::on(s.g->BuyButton), c.buy);
        EXPECT_EQ(Garage::on(s.g->selectBtn), c.select);
        EXPECT_EQ(Garage::on(s.g->RewardedAds), c.shown == 2 && !c.videos);
        if (c.buy) {
            EXPECT_EQ(s.price(), c.price);
        }
    }
}

// Buying car 3: too few coins opens nothing; 8000 opens the confirm, which takes them all. An
// owned car is never charged again, and the confirm tests the balance once more.
TEST(GaragePurchase, ChargesOnceAndOnlyWhatIsThere) {
    struct Case {
        int coins;
        bool owned;
        std::optional<int> coinsAtConfirm;
        bool confirmOpens;
        int coinsAfter;
        int check;
    };
    for (const Case& c :
         {Case{7999, false, {}, false, 7999, 0}, Case{8000, false, {}, true, 0, 1},
          Case{20000, true, {}, false, 20000, 1}, Case{8000, false, 100, true, 100, 0}}) {
        SCOPED_TRACE(testing::Message() << c.coins << (c.owned ? " owned" : ""));
        Garage s([&] {
            Prefs::set_int("Choose_Cars", 3);
            Prefs::set_int("Coins", c.coins);
            if (c.owned) Prefs::set_int("Car3_Check", 1);
        });
        s.g->Buy();
        EXPECT_EQ(Garage::on(s.g->PurchasedCarPannel), c.confirmOpens);
        if (c.coinsAtConfirm) Prefs::set_int("Coins", *c.coinsAtConfirm);
        s.g->CarPurchased();  // a stale or repeated confirm
        EXPECT_EQ(s.h.pref_int("Coins"), c.coinsAfter);
        EXPECT_EQ(s.h.pref_int("Car3_Check"), c.check);
        EXPECT_FALSE(Garage::on(s.g->PurchasedCarPannel));
        if (c.check) {
            EXPECT_FALSE(Garage::on(s.g->BuyButton));
            EXPECT_TRUE(Garage::on(s.g->selectBtn));
        }
    }
}

// Next races only an owned car; Back to the menu keeps a car 2 unlocked by videos unchosen.
TEST(GarageLeaving, NextRacesOnlyOwnedCars) {
    struct Case {
        int shown;
        bool videos;
        int chosenAfterNext;
        bool purchaseFirst;
    };
    for (const Case& c : {Case{3, false, 1, true}, Case{5, false, 5, false},
                          Case{2, true, 2, false}, Case{7, false, 1, true}}) {
        SCOPED_TRACE(c.shown);
        Garage s([&] {
            if (c.videos) Prefs::set_int("UnLock_Car2", 1);
        });
        for (int i = 1; i < c.shown; ++i) s.g->Car_Right();
        s.g->Next();
        EXPECT_EQ(s.h.pref_int("Choose_Cars"), c.chosenAfterNext);
        EXPECT_EQ(Garage::on(s.g->PurchaseCarFirst), c.purchaseFirst);
        EXPECT_EQ(s.g->is_call_pending("LoadLevel"), !c.purchaseFirst);
    }
    Garage s([] { Prefs::set_int("UnLock_Car2", 1); });
    s.g->Car_Right();
    s.g->Back_MainMenu();
    EXPECT_EQ(s.h.pref_int("Choose_Cars"), 1) << "a car 2 from videos is not saved here";
}

TEST(GarageLeaving, LoadLevelLeavesTheCareerKeysForTheLevelScreen) {
    Garage s([] { Prefs::set_int("StartRace", 4); });
    s.g->LoadLevel();
    EXPECT_EQ(s.h.pref_int("Levels"), 1);
    EXPECT_EQ(s.h.pref_int("CLevel", -1), 0);
    EXPECT_EQ(s.h.pref_int("StartRace", -1), 0);
    s.h.frames(3);
    EXPECT_EQ(engine::active_scene_name(), "LevelSelection");
}

// The bonus car of the level just played: level / 3 + 1, nothing past car 7.
TEST(GarageBonusCar, GrantsTheLevelsCar) {
    struct Case {
        int level;
        int car;  // 0: nothing granted
    };
    for (const Case& c : {Case{3, 2}, Case{0, 1}, Case{14, 5}, Case{15, 6}, Case{20, 7},
                          Case{21, 0}, Case{40, 0}}) {
        SCOPED_TRACE(c.level);
        Garage s([&] {
            Prefs::set_int("StartRace", c.level);
            Prefs::set_int("Choose_Cars", 4);
        });
        s.g->getBonusCar();
        EXPECT_EQ(s.h.pref_int("Choose_Cars"), c.car ? c.car : 4);
        if (c.car) {
            EXPECT_EQ(s.h.pref_int("UnLock_Car" + std::to_string(c.car)), 1);
            EXPECT_EQ(s.shown_model(), c.car);
            EXPECT_TRUE(GarageCode::IsOwned(c.car));
        }
        EXPECT_EQ(s.h.pref_int("ShowCar3"), c.level == 3 ? 1 : 0);
    }
}

// A choice saved out of range shows no car and Next does nothing; the carousel starts again
// from car 1.
TEST(GarageEntry, ChoiceOutOfRangeShowsNothingUntilAStep) {
    for (int saved : {0, 9, -3}) {
        Garage s([&] { Prefs::set_int("Choose_Cars", saved); });
        EXPECT_EQ(s.shown_model(), 0) << "no car shown";
        EXPECT_EQ(s.g->SwitchCount, 0);
        s.g->Next();
        EXPECT_FALSE(s.g->is_call_pending("LoadLevel"));
        s.g->Changecolor(3);  // no index past the body list
        s.g->Car_Right();
        EXPECT_EQ(s.shown_model(), 2);
    }
}

// Holding the view plays the slide-away once per hold; releasing brings the bars back and
// shows the drag hint 0.5 s later. A press on a button is not a hold.
TEST(GarageSlideAway, OncePerHold) {
    Garage s;
    auto clip = [](const engine::Ref<engine::Node>& n) {
        return n->get_component<engine::AnimationPlayer>()->current_clip();
    };
    const engine::Vec2 view{640, 330};
    engine::Input::inject_pointer(engine::kMousePointerId, engine::PointerPhase::Began, view);
    s.h.frames(1);
    EXPECT_EQ(clip(s.g->Top), "TopU");
    EXPECT_EQ(clip(s.g->Bottom), "BottomAnimD");
    EXPECT_EQ(clip(s.g->CarSpec), "CarSpecB");
    EXPECT_FALSE(Garage::on(s.g->insideGui));
    EXPECT_TRUE(s.g->Check_Once);
    s.h.frames(10);
    EXPECT_EQ(clip(s.g->Top), "TopU");
    engine::Input::inject_pointer(engine::kMousePointerId, engine::PointerPhase::Ended, view);
    s.h.frames(1);
    EXPECT_EQ(clip(s.g->Top), "TopD");
    EXPECT_EQ(clip(s.g->Bottom), "BottomAnimU");
    EXPECT_FALSE(s.g->Check_Once);
    s.h.seconds(0.4);
    EXPECT_FALSE(Garage::on(s.g->insideGui));
    s.h.seconds(0.2);
    EXPECT_TRUE(Garage::on(s.g->insideGui));

    // Down on the right arrow: a click, not a hold.
    const auto arrow =
        engine::UiSystem::current()->element_center(*s.g->HideSpacPanel->find_child("Car Right"));
    ASSERT_TRUE(arrow);
    engine::Input::inject_pointer(engine::kMousePointerId, engine::PointerPhase::Began, *arrow);
    s.h.frames(1);
    EXPECT_FALSE(s.g->Check_Once);
    engine::Input::inject_pointer(engine::kMousePointerId, engine::PointerPhase::Ended, *arrow);
    s.h.frames(1);
    EXPECT_EQ(s.g->ShownCar(), 2);
}
