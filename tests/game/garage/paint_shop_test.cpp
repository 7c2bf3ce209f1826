// The paint shop: price rows and codes, the confirm, the lock icons, the ad swatch's video, and
// the race paint appliers.

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "engine/device/device.h"
#include "engine/prefs/prefs.h"
#include "engine/render/material.h"
#include "engine/services/secondary_ads.h"
#include "engine/ui/text.h"
#include "game/garage/BuyColorByAd.h"
#include "game/garage/CarPaint.h"
#include "game/garage/GarageCode.h"
#include "game/garage/PaintPrices.h"
#include "tests/support/harness.h"

namespace {

using engine::Prefs;

struct Shop {
    test::Harness h;
    GarageCode* g = nullptr;

    explicit Shop(int coins) {
        Prefs::set_int("Coins", coins);
        h.load_scene("Garage");
        h.frames(1);
        g = GarageCode::Instance.get();
    }
    static bool on(const engine::Ref<engine::Node>& n) { return n.get() && n->active_self(); }
};

}  // namespace

// The codes "P1" carries: 0..10 for car 1, ten per car from 11 for the others; every locked
// swatch has its own, and a handler of each name exists.
TEST(PaintPrices, CodesAndHandlers) {
    struct Case {
        int car, swatch, code;
    };
    for (const Case& c : {Case{1, 2, 0}, Case{1, 3, 1}, Case{1, 12, 10}, Case{2, 3, 11},
                          Case{2, 12, 20}, Case{4, 3, 31}, Case{7, 3, 61}, Case{7, 12, 70}})
        EXPECT_EQ(paint::find(c.car, c.swatch)->code, c.code) << c.car << "/" << c.swatch;
    EXPECT_EQ(paint::locked_swatches().size(), 71u);
    std::set<int> codes;
    for (const auto& r : paint::locked_swatches()) codes.insert(r.code);
    EXPECT_EQ(codes.size(), 71u);
    EXPECT_EQ(paint::find(1, 1), nullptr);
    EXPECT_EQ(paint::find(3, 2), nullptr);
    EXPECT_EQ(paint::find(8, 5), nullptr);

    test::Harness h;
    GarageCode* g = nullptr;
    h.build([&] { g = &engine::create_node("Garage").add_component<GarageCode>(); });
    int selects = 0, locks = 0;
    for (int car = 1; car <= 7; ++car)
        for (int m = 1; m <= 12; ++m) {
            selects += g->method_table().find(paint::select_handler(car, m)) != nullptr;
            locks += g->method_table().find(paint::lock_handler(car, m)) != nullptr;
        }
    EXPECT_EQ(selects, 84);
    EXPECT_EQ(locks, 71);
}

// The confirm over car / swatch / coins: what the panel shows, what is paid, what is written.
TEST(PaintShop, ConfirmTable) {
    struct Case {
        int car, swatch, coins;
        const char* shown;
        int coinsAfter;
        bool bought;
    };
    for (const Case& c : {Case{2, 5, 500, "500", 0, true}, Case{2, 5, 499, "500", 499, false},
                          Case{1, 2, 500, "500", 0, true}, Case{3, 8, 1000, "800", 200, true},
                          Case{6, 4, 999, "1000", 999, false}, Case{7, 4, 600, "1000", 100, true},
                          Case{7, 3, 900, "1000", 900, false}, Case{7, 10, 1000, "1500", 0, true},
                          Case{7, 12, 1000, "1000", 0, true}}) {
        SCOPED_TRACE(testing::Message() << "car " << c.car << " swatch " << c.swatch);
        Shop s(c.coins);
        s.g->Paint();
        for (int i = 1; i < c.car; ++i) s.g->Car_Right();
        EXPECT_TRUE(s.g->invoke(paint::lock_handler(c.car, c.swatch)));
        EXPECT_EQ(s.g->Cash_Prices->text, c.shown);
        s.g->Check_Locks_Yes();
        const std::string unlock =
            "U_Car" + std::to_string(c.car) + "_L" + std::to_string(c.swatch);
        EXPECT_EQ(s.h.pref_int("Coins"), c.coinsAfter);
        EXPECT_EQ(s.h.pref_int(unlock), c.bought ? 1 : 0);
        EXPECT_EQ(s.h.pref_int("Car" + std::to_string(c.car) + "_L1"), c.bought ? c.swatch : 0);
        EXPECT_EQ(Shop::on(s.g->FreeCash), !c.bought);
        // The ad swatch shows its video panel in place of the confirm.
        EXPECT_EQ(Shop::on(s.g->BuyColorPannel), !c.bought && c.swatch != 3)
            << "the confirm stays behind the notice";
    }
}

// Car 1's swatch 12 is charged once: a second confirm only selects it, and its lock icon goes
// like every other. Car 2's swatch 5 icon is entry 2 of Car6_PaintLocks.
TEST(PaintShop, BoughtSwatchIsNeverChargedAgainAndItsIconGoes) {
    Shop s(5000);
    s.g->Paint();
    ASSERT_EQ(s.g->Car4_PaintLocks.size(), 11u);
    EXPECT_TRUE(Shop::on(s.g->Car4_PaintLocks[10]));
    for (int press = 0; press < 2; ++press) {
        s.g->LockColor(1, 12);
        s.g->Check_Locks_Yes();
    }
    EXPECT_EQ(s.h.pref_int("Coins"), 4000);
    EXPECT_EQ(s.h.pref_int("Car1_L1"), 12);
    s.h.frames(1);
    EXPECT_FALSE(Shop::on(s.g->Car4_PaintLocks[10]));

    s.g->Car_Right();
    s.g->LockColor(2, 5);
    s.g->Check_Locks_Yes();
    EXPECT_TRUE(Shop::on(s.g->Car6_PaintLocks[2]));
    s.h.frames(1);
    EXPECT_FALSE(Shop::on(s.g->Car6_PaintLocks[2]));
    EXPECT_TRUE(Shop::on(s.g->Car6_PaintLocks[3]));
}

// A confirm with no price shown in this visit charges nothing, whatever "P1" holds.
TEST(PaintShop, ConfirmWithoutALockHandlerDoesNothing) {
    for (std::optional<int> p1 :
         {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{15}}) {
        Shop s(3000);
        if (p1) Prefs::set_int("P1", *p1);
        s.g->Check_Locks_Yes();
        EXPECT_EQ(s.h.pref_int("Coins"), 3000);
        EXPECT_EQ(s.h.pref_int("Car1_L1"), 0);
        EXPECT_FALSE(Shop::on(s.g->FreeCash));
    }
}

// The ad swatch: its lock handler leaves the car and swatch waiting and shows the ad panel;
// a finished video unlocks and selects it; a skipped video, or one finished with nothing
// waiting, grants nothing.
TEST(PaintShop, AdSwatchVideo) {
    struct Case {
        int car;  // 0: no ad swatch picked
        engine::ShowResult result;
        bool granted;
    };
    for (const Case& c :
         {Case{4, engine::ShowResult::Finished, true}, Case{0, engine::ShowResult::Finished, false},
          Case{4, engine::ShowResult::Skipped, false},
          Case{1, engine::ShowResult::Failed, false}}) {
        SCOPED_TRACE(c.car);
        Shop s(0);
        s.g->Paint();
        if (c.car) {
            s.g->LockColor(c.car, 3);
            EXPECT_TRUE(Shop::on(s.g->colorAdPanel));
            EXPECT_FALSE(Shop::on(s.g->BuyColorPannel));
            EXPECT_EQ(s.h.pref_int("P1"), c.car == 4 ? 31 : 1);
        }
        auto* video = s.g->colorAdPanel->get_component<BuyColorByAd>();
        ASSERT_NE(video, nullptr);
        video->AdCallbackhanler(c.result);
        const int car = c.car ? c.car : 4;
        EXPECT_EQ(s.h.pref_int("Car" + std::to_string(car) + "_L1"), c.granted ? 3 : 0);
        EXPECT_EQ(s.h.pref_int("U_Car" + std::to_string(car) + "_L3"), c.granted ? 1 : 0);
        EXPECT_FALSE(Prefs::has_key("Car0_L1"));
        EXPECT_EQ(Shop::on(s.g->colorAdPanel), c.car && !c.granted);
    }
}

// Offline the video is not offered; with none ready the notice shows for 1.9 s.
TEST(PaintShop, AdSwatchOfflineAndNoVideo) {
    test::Harness h;
    engine::AdScript none;
    none.load = engine::LoadOutcome::NoFill;
    engine::SecondaryAds::set_script("video", none);
    h.load_scene("Garage");
    h.frames(2);
    GarageCode* g = GarageCode::Instance.get();
    g->Paint();
    g->LockColor(2, 3);
    auto* video = g->colorAdPanel->get_component<BuyColorByAd>();
    engine::Device::set_reachability(engine::Reachability::NotReachable);
    video->ShowAd(3);
    EXPECT_TRUE(Shop::on(video->InternetAvaliability));
    engine::Device::set_reachability(engine::Reachability::ViaLocalAreaNetwork);
    h.seconds(1);
    ASSERT_FALSE(engine::SecondaryAds::is_ready());
    video->ShowAd(3);
    EXPECT_TRUE(Shop::on(video->AdNotAvailable));
    h.seconds(1.8);
    EXPECT_TRUE(Shop::on(video->AdNotAvailable));
    h.seconds(0.2);
    EXPECT_FALSE(Shop::on(video->AdNotAvailable));
    EXPECT_EQ(h.pref_int("Car2_L1"), 0);
}

// The race appliers: each class reads its key and paints its own table's colour onto body
// material 0; 0 or out of range leaves the authored colour (car 7: colour 0).
TEST(CarPaint, RaceAppliersTable) {
    const engine::Vec4 authored{0.5f, 0.5f, 0.5f, 1};
    struct Case {
        int cls;
        const char* key;
        std::optional<int> value;
        int tableSize;
        int colour;  // -1: authored
    };
    for (const Case& c : {Case{1, "Car2_L1", 4, 12, 3}, Case{1, "Car1_L1", 4, 12, -1},
                          Case{2, "Car1_L1", {}, 12, 0}, Case{2, "Car1_L1", 12, 12, 11},
                          Case{3, "Car3_L1", 0, 12, -1}, Case{3, "Car3_L1", 13, 12, -1},
                          Case{6, "Car6_L1", 7, 12, 6}, Case{7, "Car7_L1", 1, 13, 0},
                          Case{7, "Car7_L1", 2, 13, 2}, Case{7, "Car7_L1", 3, 13, 1},
                          Case{7, "Car7_L1", 12, 13, 12}, Case{7, "Car7_L1", 12, 12, -1},
                          Case{7, "Car7_L1", 99, 13, 0}, Case{7, "Car7_L1", {}, 13, 0}}) {
        SCOPED_TRACE(testing::Message() << "Car" << c.cls << "Paint " << c.key);
        test::Harness h(test::no_content());
        if (c.value) Prefs::set_int(c.key, *c.value);
        auto body = std::make_shared<engine::Material>();
        body->color = authored;
        std::vector<engine::Vec4> table;
        for (int i = 0; i < c.tableSize; ++i)
            table.push_back({0.01f * static_cast<float>(i), 0, 1, 1});
        h.build([&] {
            engine::Node& car = engine::create_node("Car");
            CarPaint* p = nullptr;
            switch (c.cls) {
                case 1: p = &car.add_component<Car1Paint>(); break;
                case 2: p = &car.add_component<Car2Paint>(); break;
                case 3: p = &car.add_component<Car3Paint>(); break;
                case 6: p = &car.add_component<Car6Paint>(); break;
                default: p = &car.add_component<Car7Paint>(); break;
            }
            p->carBody.push_back(body);
            p->clr = table;
        });
        h.frames(1);
        EXPECT_EQ(body->color, c.colour < 0 ? authored : table[static_cast<std::size_t>(c.colour)]);
    }
}

// Car 7's select by index writes only swatches 1..12.
TEST(PaintShop, Car7SelectByIndexIsBounded) {
    Shop s(0);
    for (int index : {0, 13, -1, 500}) s.g->apply_Car7_color(index);
    EXPECT_FALSE(Prefs::has_key("Car7_L1"));
    s.g->apply_Car7_color(12);
    EXPECT_EQ(s.h.pref_int("Car7_L1"), 12);
}
