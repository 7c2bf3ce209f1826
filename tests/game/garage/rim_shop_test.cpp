// The rim shop over the real "Garage" scene: previews, prompts, the buy, the rim video, the
// selects and the appliers, the reset; and the two wheel spins on small fixtures.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/services/secondary_ads.h"
#include "engine/ui/text.h"
#include "game/garage/CarTyre_SavedKeys.h"
#include "game/garage/GarageCode.h"
#include "game/garage/Garage_Car_Wheels.h"
#include "game/garage/RimPrices.h"
#include "game/garage/TyresRotation.h"
#include "game/garage/TyresRotation2.h"
#include "tests/support/harness.h"

namespace {

using engine::Prefs;

struct Shop {
    test::Harness h;
    GarageCode* g = nullptr;
    Garage_Car_Wheels* w = nullptr;

    explicit Shop(int coins, int car = 1) {
        Prefs::set_int("Coins", coins);
        Prefs::set_int("Choose_Cars", car);
        h.load_scene("Garage");
        h.frames(1);
        g = GarageCode::Instance.get();
        w = Garage_Car_Wheels::Instance.get();
        g->Wheels();
        h.seconds(0.6);
    }
    static bool on(const engine::Ref<engine::Node>& n) { return n.get() && n->active_self(); }
    // The rim shown on every wheel of the list set: -1 when they disagree or show several.
    int shown(const std::array<std::vector<engine::Ref<engine::Node>>, 4>& lists) const {
        int rim = -2;
        for (const auto& list : lists) {
            int here = -1, count = 0;
            for (int k = 1; k <= 10; ++k)
                if (on(list[static_cast<std::size_t>(k)])) here = k, ++count;
            if (count != 1) return -1;
            if (rim != -2 && rim != here) return -1;
            rim = here;
        }
        return rim;
    }
    int shown(int car) const { return shown(w->Tyres_Car[static_cast<std::size_t>(car - 1)]); }
};

}  // namespace

TEST(RimPrices, CodesKeysAndHandlers) {
    struct Case {
        int car, k, code;
        const char* key;
    };
    for (const Case& c : {Case{1, 2, 1, "C1_Wheel_2Lock"}, Case{1, 10, 9, "Car1_W10"},
                          Case{2, 2, 10, "C2_Wheel_2Lock"}, Case{3, 2, 19, "C3_Wheel_2Lock"},
                          Case{6, 8, 52, "Car6_W8"}, Case{7, 3, 56, "C7_Wheel_3Lock"},
                          Case{7, 10, 63, "Car7_W10"}}) {
        EXPECT_EQ(rims::code(c.car, c.k), c.code);
        EXPECT_EQ(rims::key(c.car, c.k), c.key);
        ASSERT_TRUE(rims::decode(c.code));
        EXPECT_EQ(rims::decode(c.code)->car, c.car);
        EXPECT_EQ(rims::decode(c.code)->k, c.k);
    }
    EXPECT_FALSE(rims::decode(0));
    EXPECT_FALSE(rims::decode(64));
    test::Harness h;
    Garage_Car_Wheels* w = nullptr;
    h.build([&] { w = &engine::create_node("Shop").add_component<Garage_Car_Wheels>(); });
    int previews = 0, selects = 0;
    for (int car = 1; car <= 7; ++car)
        for (int k = 1; k <= 10; ++k) {
            previews += w->method_table().find(rims::preview_handler(car, k)) != nullptr;
            selects += w->method_table().find(rims::select_handler(car, k)) != nullptr;
        }
    EXPECT_EQ(previews, 63);
    EXPECT_EQ(selects, 70);
}

// The preview over car / rim / coins: the rim on the four wheels, the prompt, the price and
// the pending code; then what the buy does. The video prompt shows exactly where the buy
// would start the video.
TEST(RimShop, PreviewAndBuyTable) {
    struct Case {
        int car, k, coins;
        bool videoPrompt;
        const char* price;
        int coinsAfter;
        bool bought, freeCash;
        const char* wheelName;
    };
    for (const Case& c : {Case{3, 2, 999, true, "1000", 999, false, false, "C3_Wheel_2Lock"},
                          Case{1, 2, 999, true, "1000", 999, false, false, "C1_Wheel_2Lock"},
                          Case{7, 2, 999, false, "1000", 999, false, true, "C7_Wheel_2Lock"},
                          Case{4, 3, 1000, false, "1000", 0, true, false, ""},
                          Case{4, 3, 999, false, "1000", 999, false, true, "C4_Wheel_3Lock"},
                          Case{2, 7, 1499, false, "1500", 1499, false, true, ""},
                          Case{2, 7, 1500, false, "1500", 0, true, false, ""},
                          Case{6, 8, 5000, false, "1500", 3500, true, false, ""}}) {
        SCOPED_TRACE(testing::Message()
                     << "car " << c.car << " rim " << c.k << " coins " << c.coins);
        Shop s(c.coins, c.car);
        ASSERT_TRUE(s.w->invoke(rims::preview_handler(c.car, c.k)));
        EXPECT_EQ(s.shown(c.car), c.k);
        EXPECT_EQ(Shop::on(s.w->Watch_RewardedAd), c.videoPrompt);
        EXPECT_EQ(Shop::on(s.w->Text_To_Purchase), !c.videoPrompt);
        EXPECT_EQ(s.w->Cash_Prices->text, c.price);
        EXPECT_EQ(s.h.pref_int("CarWheels"), rims::code(c.car, c.k));
        EXPECT_TRUE(Shop::on(s.w->Buy_Wheel));
        EXPECT_TRUE(Shop::on(s.g->BuyWheelPannel)) << "the buy control is the rim buy panel";
        s.w->Buy_Wheel_Button();
        EXPECT_EQ(s.h.pref_int("Coins"), c.coinsAfter);
        EXPECT_EQ(s.h.pref_int(rims::key(c.car, c.k)), c.bought ? 1 : 0);
        EXPECT_EQ(s.h.pref_int("Car" + std::to_string(c.car) + "_Tyre"), c.bought ? c.k : 0);
        EXPECT_EQ(Shop::on(s.w->FreeCash), c.freeCash);
        EXPECT_EQ(s.w->WheelName, c.wheelName);
        EXPECT_EQ(Shop::on(s.w->Buy_Wheel), !c.bought);
    }
}

// A rim bought once is never paid again; a second finished video keeps the rim owned; a
// video finished with no rim waiting writes nothing; a fresh install's buy does nothing.
TEST(RimShop, FaultFixtures) {
    {
        Shop s(3000, 2);
        s.w->PreviewRim(2, 5);
        s.w->Buy_Wheel_Button();
        s.w->Buy_Wheel_Button();
        EXPECT_EQ(s.h.pref_int("Coins"), 2000);
        EXPECT_EQ(s.h.pref_int("Car2_Tyre"), 5);
    }
    {
        Shop s(0, 3);
        s.w->PreviewRim(3, 2);
        s.w->Buy_Wheel_Button();
        EXPECT_EQ(s.w->WheelName, "C3_Wheel_2Lock");
        s.w->AdCallbackhanler(engine::ShowResult::Finished);
        s.w->AdCallbackhanler(engine::ShowResult::Finished);
        EXPECT_EQ(s.h.pref_int("C3_Wheel_2Lock"), 1);
        EXPECT_EQ(s.h.pref_int("Car3_Tyre"), 0) << "the video does not equip the rim";
        EXPECT_FALSE(Shop::on(s.w->Buy_Wheel));
        auto& overlays = s.w->CarWheels_Lock[static_cast<std::size_t>(rims::overlay_list(3) - 1)];
        EXPECT_TRUE(Shop::on(overlays[0]));
        s.h.frames(1);
        EXPECT_FALSE(Shop::on(overlays[0])) << "the rim's button is uncovered";
        EXPECT_TRUE(Shop::on(overlays[1]));
        s.w->AdCallbackhanler(engine::ShowResult::Skipped);
        EXPECT_EQ(s.h.pref_int("C3_Wheel_2Lock"), 1);
    }
    {
        Shop s(5000);
        s.w->AdCallbackhanler(engine::ShowResult::Finished);
        s.w->Buy_Wheel_Button();
        EXPECT_EQ(s.h.pref_int("Coins"), 5000);
        EXPECT_FALSE(Prefs::has_key(""));
    }
}

// A select equips the rim: the car's appliers show it on the next frame (rim 1 is its own
// object, here the modelled one). Backing out after a preview puts the stock rim back; the
// equipped rim returns at the next carousel step to the car.
TEST(RimShop, SelectResetAndTheAppliers) {
    Shop s(0);
    Prefs::set_int("C1_Wheel_3Lock", 1);
    s.w->SelectRim(1, 3);
    EXPECT_EQ(s.h.pref_int("Car1_Tyre"), 3);
    s.h.frames(1);
    EXPECT_EQ(s.shown(1), 3);
    EXPECT_TRUE(Shop::on(s.w->nextBtn));
    EXPECT_FALSE(Shop::on(s.w->Buy_Wheel));

    s.w->PreviewRim(1, 9);
    EXPECT_EQ(s.shown(1), 9);
    s.g->BackBtnCallBack();
    EXPECT_FALSE(Shop::on(s.g->BuyWheelPannel));
    for (const auto& car : s.w->Tyres_Car)
        for (const auto& list : car) EXPECT_TRUE(Shop::on(list[0]));
    s.h.seconds(1);
    s.g->Car_Right();
    s.g->Car_Left();
    s.h.frames(1);
    EXPECT_EQ(s.shown(1), 3);
}

// The rim video: no video ready shows the notice for 1.9 s and no show; a failed one too.
TEST(RimShop, NoVideoShowsTheNotice) {
    Shop s(0, 2);
    s.w->AdCallbackhanler(engine::ShowResult::Failed);
    EXPECT_TRUE(Shop::on(s.w->AdNotAvailable));
    s.h.seconds(2);
    EXPECT_FALSE(Shop::on(s.w->AdNotAvailable));
}

// An applier of car 4 (or 7) applies each time it is switched on; the others on their first
// frame and on requests.
TEST(RimAppliers, SwitchOnAndFlags) {
    test::Harness h(test::no_content());
    std::vector<engine::Ref<engine::Node>> rims4, rims2;
    engine::Node* wheel4 = nullptr;
    h.build([&] {
        for (int i = 0; i <= 10; ++i) {
            rims4.emplace_back(&engine::create_node("R4 " + std::to_string(i)));
            rims2.emplace_back(&engine::create_node("R2 " + std::to_string(i)));
        }
        wheel4 = &engine::create_node("Wheel 4");
        wheel4->add_component<Car4Tyre_SavedKeys>().Tyres = rims4;
        engine::create_node("Wheel 2").add_component<Car2Tyre_SavedKeys>().Tyres = rims2;
    });
    Prefs::set_int("Car4_Tyre", 6);
    Prefs::set_int("Car2_Tyre", 8);
    h.seconds(1);  // both flags were lowered by now
    EXPECT_TRUE(rims4[6]->active_self());
    Prefs::set_int("Car4_Tyre", 2);
    h.frames(2);
    EXPECT_TRUE(rims4[6]->active_self()) << "no request, no change";
    wheel4->set_active(false);
    wheel4->set_active(true);
    h.frames(1);
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(rims4[i]->active_self(), i == 2) << i;
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(rims2[i]->active_self(), i == 8) << "from its first frame";
    Prefs::set_int("Car2_Tyre", 5);
    h.frames(1);
    EXPECT_TRUE(rims2[8]->active_self()) << "car 2 waits for a request";
    Car2Tyre_SavedKeys::Check_Tyres = true;
    h.frames(1);
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(rims2[i]->active_self(), i == 5) << i;
    Prefs::set_int("Car2_Tyre", 11);
    Car2Tyre_SavedKeys::Check_Tyres = true;
    h.frames(1);
    EXPECT_TRUE(rims2[5]->active_self()) << "out of range changes nothing";
}

TEST(WheelSpins, TimeScaleAndTheFirstShowing) {
    test::Harness h(test::no_content());
    engine::Node* spin = nullptr;
    engine::Node* spin2 = nullptr;
    h.build([&] {
        spin = &engine::create_node("Spin");
        spin->add_component<TyresRotation>();
        spin2 = &engine::create_node("Spin 2");
        spin2->add_component<TyresRotation2>();
    });
    auto turned = [](engine::Node* n) { return n->transform().rotation(); };
    for (float scale : {0.5f, 0.0f}) {
        engine::Time::set_time_scale(scale);
        const auto before = turned(spin);
        h.frames(3);
        EXPECT_EQ(turned(spin), before) << scale;
    }
    engine::Time::set_time_scale(1);
    auto before = turned(spin);
    h.frames(1);
    EXPECT_NE(turned(spin), before);

    h.seconds(3);
    before = turned(spin2);
    h.frames(3);
    EXPECT_EQ(turned(spin2), before) << "the first showing stops after 2.8 s";
    spin2->set_active(false);
    spin2->set_active(true);
    h.seconds(4);
    before = turned(spin2);
    h.frames(1);
    EXPECT_NE(turned(spin2), before) << "a later showing spins on";
}

// The rim hint shows while some car has no rim chosen.
TEST(RimShop, HintWhileSomeCarHasNoRim) {
    for (bool all : {false, true}) {
        test::Harness h;
        if (all)
            for (int n = 1; n <= 7; ++n) Prefs::set_int("Car" + std::to_string(n) + "_Tyre", 1);
        h.load_scene("Garage");
        h.frames(2);
        engine::Node* rims = engine::find("Garage Canvas/Car Select/Bottom/Rims");
        ASSERT_NE(rims, nullptr);
        engine::Node* badge = rims->find_child("New Rims");
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->active_self(), !all);
    }
}
