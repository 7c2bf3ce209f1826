/*
 * Plays the splash scene on simulated time and checks its steps from just before to just after
 * each is due, then follows the scene changes up to the menu. The manager does not exist until the
 * splash switches its node on, so the tests use its static instance as the sign that this has
 * happened.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/ads_services/DeviceManager.h"
#include "game/ads_services/MyPkgManager.h"
#include "game/ads_services/TelemetryInit.h"
#include "tests/engine/device/loopback_server.h"
#include "tests/game/ads_services/ads_fixture.h"

namespace {

using ZelvoPkg::MyPkgManager;

// The real splash scene: the package object comes on at 2 s of game time, "MyAds" loads at
// 4 s, and the manager on the package object outlives both scenes.
TEST(Splash, SwitchesThePackageOnAt2sAndLoadsMyAdsAt4s) {
    // Declared before the harness so that it is destroyed after it and can answer for as long as
    // the scene runs.
    test::LoopbackServer probe(test::LoopbackServer::Mode::Answer,
                               test::LoopbackServer::response(200, "OK", "<html>"));
    test::Harness h;
    engine::Device::set_reachability(engine::Reachability::ViaLocalAreaNetwork);
    h.load_scene("Scene 1");
    // The argument includes switched-off nodes, which is needed because the package is still off
    // here.
    engine::Node* package = engine::find_first<MyPkgManager>(true)
                                ? &engine::find_first<MyPkgManager>(true)->node()
                                : nullptr;
    ASSERT_TRUE(package);
    // Keep the probe on this machine.
    package->get_component<ZelvoPkg::DeviceManager>()->probeAddress = probe.url();

    h.seconds(1.95);
    EXPECT_FALSE(package->active_self());
    EXPECT_FALSE(MyPkgManager::Instance);
    h.seconds(0.1);
    EXPECT_TRUE(package->active_self());
    ASSERT_TRUE(MyPkgManager::Instance);
    EXPECT_TRUE(TelemetryInit::_Instance);

    // Brings the total to 3.95 s, just short of the load at 4 s.
    h.seconds(1.9);
    EXPECT_EQ(engine::active_scene_name(), "Scene 1");
    std::vector<std::string> scenes;
    while (engine::Time::unscaled_time() < 4.2) {
        h.frames(1);
        if (scenes.empty() || scenes.back() != engine::active_scene_name())
            scenes.push_back(engine::active_scene_name());
    }
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[0], "Scene 1");
    EXPECT_EQ(scenes[1], "MyAds");
    h.seconds(2.4);
    EXPECT_EQ(engine::active_scene_name(), "MenuScene");
    EXPECT_TRUE(MyPkgManager::Instance) << "the package object is kept across loads";
}

// Game time: a paused splash holds its steps.
TEST(Splash, StepsRunOnGameTime) {
    test::Harness h;
    engine::Device::set_reachability(engine::Reachability::NotReachable);
    h.load_scene("Scene 1");
    h.frames(1);
    engine::Time::set_time_scale(0);
    // Longer than both steps, so either would have happened if they ran on real time.
    h.seconds(5);
    EXPECT_FALSE(MyPkgManager::Instance);
    EXPECT_EQ(engine::active_scene_name(), "Scene 1");
}

}  // namespace
