#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/prefs/prefs.h"
#include "game/common/Tags.h"
#include "game/common/Templates.h"
#include "game/front_end/Dots.h"
#include "game/front_end/GameQuit.h"
#include "game/front_end/LoadGame.h"
#include "game/front_end/PlaySplash.h"
#include "game/front_end/StartGameScript.h"
#include "tests/game/front_end/front_end_fixture.h"

namespace {

using engine::Prefs;

struct SceneChange {
    std::string scene;
    double at;
};

// Steps frames until `until` seconds of game time, noting each scene change and when.
std::vector<SceneChange> road(test::Harness& h, double until) {
    std::vector<SceneChange> out{{engine::active_scene_name(), engine::Time::time()}};
    while (engine::Time::time() < until) {
        h.frames(1);
        if (engine::active_scene_name() != out.back().scene)
            out.push_back({engine::active_scene_name(), engine::Time::time()});
    }
    return out;
}

// The first scene writes the start-up flags and hands over at 0.1 s to the splash, which hands
// over at 4 s to the hand-off, which opens the menu 2.2 s after it wakes.
TEST(StartUp, LoaderSplashHandOffAndMenuInOrder) {
    test::Harness h;
    engine::Device::set_reachability(engine::Reachability::NotReachable);
    Prefs::set_int("Levels", 1);
    Prefs::set_int("Main", 0);
    Prefs::set_int("Restart1", 5);
    h.load_scene(scenes::Loading);
    const auto changes = road(h, 8);
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[1].scene, scenes::Scene1);
    // An asynchronous load lets the scene in a frame or two after it was asked for.
    EXPECT_NEAR(changes[1].at, 0.1, 0.05);
    EXPECT_EQ(changes[2].scene, scenes::MyAds);
    EXPECT_EQ(changes[3].scene, scenes::MenuScene);
    EXPECT_NEAR(changes[3].at - changes[2].at, 2.2, 0.05);
    EXPECT_EQ(h.pref_int("Levels", -1), 0);
    EXPECT_EQ(h.pref_int("Main"), 1);
    EXPECT_EQ(h.pref_int("Restart1", -1), 0);
    EXPECT_EQ(engine::Application::target_frame_rate(), 60);
    EXPECT_EQ(engine::Application::vsync(), 0);
    ASSERT_TRUE(GameQuit::rtCars) << "the showroom cars object was made";
    EXPECT_EQ(GameQuit::rtCars->tag(), tags::Cars);
}

// A second visit of the hand-off in one run opens the menu again and makes no second object;
// a time scale left at 0 does not hold it.
TEST(StartUp, HandOffTwiceKeepsOneShowroomAndIgnoresAPause) {
    test::Harness h;
    h.load_scene(scenes::MyAds);
    h.seconds(2.3);
    EXPECT_EQ(engine::active_scene_name(), scenes::MenuScene);
    engine::Node* cars = GameQuit::rtCars.get();
    ASSERT_TRUE(cars);
    engine::Time::set_time_scale(0);
    h.load_scene(scenes::MyAds);
    const double woke = engine::Time::unscaled_time();
    h.seconds(2.3);
    EXPECT_EQ(engine::active_scene_name(), scenes::MenuScene);
    EXPECT_GT(engine::Time::unscaled_time() - woke, 2.1);
    EXPECT_EQ(GameQuit::rtCars.get(), cars);
    int showrooms = 0;
    for (const auto& root : h.world().roots()) showrooms += root->tag() == tags::Cars;
    EXPECT_EQ(showrooms, 1);
}

TEST(StartUp, TwoTemplateKeepersMakeOneInstance) {
    test::Harness h;
    int made = 0;
    h.engine().assets().add_template("Keeper Fixture", [&](engine::Node&) { ++made; });
    h.build([&] {
        const auto t = h.engine().assets().get_template("Keeper Fixture");
        engine::create_node("A").add_component<LoadGame>().playSceneObject = t;
        engine::create_node("B").add_component<LoadGame>().playSceneObject = t;
    });
    h.frames(2);
    EXPECT_EQ(made, 1);
    ASSERT_TRUE(LoadGame::playInstance);
    EXPECT_TRUE(LoadGame::playInstance->active_self());
    h.load_scene("Empty", [] {});
    h.frames(1);
    EXPECT_FALSE(LoadGame::playInstance) << "gone with its scene";
}

TEST(StartUp, CareerPrimerAndLoadingDots) {
    test::Harness h;
    Dots* dots = nullptr;
    h.build([&] {
        engine::create_node("Primer").add_component<StartGameScript>();
        dots = &engine::create_node("Dots").add_component<Dots>();
        engine::Node& one = engine::create_node("Dot1", &dots->node());
        engine::Node& two = engine::create_node("Dot2", &dots->node());
        one.set_active(false);
        two.set_active(false);
        dots->Dot1 = &one;
        dots->Dot2 = &two;
    });
    h.frames(1);
    EXPECT_EQ(h.pref_int("Play_Level"), 1);
    EXPECT_EQ(h.pref_int("next_level", -1), 0);
    EXPECT_EQ(h.pref_int("Restart1", -1), 0);
    EXPECT_EQ(h.pref_int("StartRace"), 1);
    EXPECT_TRUE(dots->Dot1->active_self());
    EXPECT_FALSE(dots->Dot2->active_self());
    h.seconds(0.25);
    EXPECT_FALSE(dots->Dot1->active_self());
    EXPECT_TRUE(dots->Dot2->active_self());
}

}  // namespace
