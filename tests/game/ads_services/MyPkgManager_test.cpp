/*
 * Runs the ad manager and its primary and secondary network controllers in a simulated engine and
 * checks which network's card appears, how the call counter moves, and how many rewards an earned
 * video pays. Scripted load and show outcomes stand in for real ad traffic. Most tests go through
 * the same order: fix timings, scripts and reachability, build the package, then call the manager
 * and let simulated time pass. That order matters because a package built offline links nothing
 * and does not recover later in the run.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/services/ad_networks.h"
#include "engine/services/primary_ads.h"
#include "engine/services/secondary_ads.h"
#include "tests/game/ads_services/ads_fixture.h"

namespace {

using engine::AdFormat;
using engine::AdScript;
using engine::LoadOutcome;
using engine::ShowOutcome;
using test::on_screen;
using ZelvoPkg::MyGlobalValues;
using ZelvoPkg::MyPkgManager;
using Shown = std::vector<std::string>;

// Shortens the cards so that a fixed wait outlasts one: 0.5 s for an interstitial, 1 s for a
// rewarded video. The skip point of 0.3 s must stay below the 1 s video length for a scripted skip
// to come before the end.
void short_cards() {
    engine::FullscreenTiming timing;
    timing.interstitial_seconds = 0.5;
    timing.rewarded_seconds = 1;
    timing.skip_after_seconds = 0.3;
    engine::AdNetworks::set_timing(timing);
}

// One interstitial call: which network's ad came up (the card shows inside the call).
std::string interstitial(test::Harness& h, MyPkgManager& m) {
    m.ShowInterstitialPrimaryElseSecondary();
    std::string shown = on_screen();
    // The 2 s cover both the 0.5 s card and the primary network's reload, so the next call starts
    // with a clear screen and a loaded primary ad. The name is read before this wait because the
    // card is gone after it.
    h.seconds(2);
    return shown;
}

TEST(MyPkgManager, InterstitialsAlternateBetweenTheNetworks) {
    struct Case {
        const char* name;
        bool primary_fills, secondary_fills;
        Shown expected;
    };
    // An even counter prefers the primary and an odd one the secondary: 0, 1, 2, 3 gives primary,
    // secondary, primary, secondary. The fallback works one way only. An even call without a
    // primary ad goes to the secondary, but an odd call without a secondary ad shows nothing,
    // hence the empty entries in the second row.
    const Case cases[] = {
        {"both", true, true, {"primary", "secondary", "primary", "secondary"}},
        {"secondary never ready", true, false, {"primary", "", "primary", ""}},
        {"primary never loaded", false, true, {"secondary", "secondary", "secondary", "secondary"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The block is static, so each row clears it before building its own package.
        MyGlobalValues::isAdsBlock = false;
        test::Harness h;
        short_cards();
        // Scripts have to be in place before the package is built below, since that is when the
        // first ads are loaded.
        if (!c.primary_fills)
            engine::PrimaryAds::set_script(AdFormat::Interstitial, {LoadOutcome::NoFill});
        if (!c.secondary_fills) engine::SecondaryAds::set_script("video", {LoadOutcome::NoFill});
        test::AdsPackage p = test::loaded_ads_package(h);
        Shown shown;
        for (int i = 0; i < 4; ++i) shown.push_back(interstitial(h, *p.manager));
        EXPECT_EQ(shown, c.expected);
        // The counter counts calls that pass the gate, not ads shown: it reaches 4 even in the row
        // where two calls showed nothing.
        EXPECT_EQ(p.manager->adCounter, 4);
    }
}

// A blocked or offline call shows nothing and leaves the counter, so the next call that passes
// the gate still prefers the primary network.
TEST(MyPkgManager, GatedCallsLeaveTheCounterAlone) {
    test::Harness h;
    short_cards();
    test::AdsPackage p = test::loaded_ads_package(h);
    // Both gates are tried on one manager without resetting the counter, so a single leaked
    // increment from either pass would show in the checks.
    for (bool offline : {false, true}) {
        SCOPED_TRACE(offline ? "offline" : "blocked");
        if (offline)
            engine::Device::set_reachability(engine::Reachability::NotReachable);
        else
            MyGlobalValues::isAdsBlock = true;
        EXPECT_EQ(interstitial(h, *p.manager), "");
        EXPECT_EQ(p.manager->adCounter, 0);
        // Both gates are opened again whichever one was closed, so the offline pass is not also
        // blocked and the final call meets no gate.
        MyGlobalValues::isAdsBlock = false;
        engine::Device::set_reachability(engine::Reachability::ViaLocalAreaNetwork);
    }
    EXPECT_EQ(interstitial(h, *p.manager), "primary");
    EXPECT_EQ(p.manager->adCounter, 1);
}

// The primary interstitial reloads 1 s after it showed; until that load is in, even a call of
// primary parity goes to the secondary network.
TEST(MyPkgManager, ACallWithinASecondOfAPrimaryShowGoesToTheSecondary) {
    test::Harness h;
    short_cards();
    test::AdsPackage p = test::loaded_ads_package(h);
    // Called directly, because interstitial() would wait 2 s and let the reload finish.
    p.manager->ShowInterstitialPrimaryElseSecondary();
    EXPECT_EQ(on_screen(), "primary");
    // 0.7 s lies between the end of the 0.5 s card and the reload at 1 s: the screen is free, but
    // no primary ad is loaded.
    h.seconds(0.7);
    EXPECT_FALSE(p.manager->isPrimaryInterstitialLoaded);
    // Puts the counter back to primary parity. Left at 1, it would select the secondary by turn
    // and the check would say nothing about the missing load.
    p.manager->adCounter = 0;
    EXPECT_EQ(interstitial(h, *p.manager), "secondary");
    // By now 2.7 s have passed since the primary show, so the same parity finds the reloaded ad.
    p.manager->adCounter = 0;
    EXPECT_EQ(interstitial(h, *p.manager), "primary");
}

// Records the network named by each reward event while it lives. The event is static and the
// handler holds this object's address, so the destructor must unsubscribe, and the object must not
// be copied or moved.
struct RewardCount {
    std::vector<std::string> networks;
    engine::Event<const std::string&>::Id id;
    RewardCount() {
        id = MyPkgManager::GiveEarnedReward.subscribe(
            [this](const std::string& network) { networks.push_back(network); });
    }
    ~RewardCount() { MyPkgManager::GiveEarnedReward.unsubscribe(id); }
};

TEST(MyPkgManager, OneRewardPerEarnedVideoAndNoneOtherwise) {
    struct Case {
        const char* name;
        // An empty optional sets no script and leaves that network on its default behaviour.
        std::optional<AdScript> primary, secondary;
        std::vector<std::string> expected;
    };
    const AdScript no_fill{LoadOutcome::NoFill};
    const AdScript skip{LoadOutcome::Fill, 0.25, ShowOutcome::Skip};
    const AdScript fail{LoadOutcome::Fill, 0.25, ShowOutcome::Fail};
    // To reach the secondary network, a row gives the primary no fill. Where the primary fills but
    // is closed early or fails to show, nothing is paid, so falling back depends on what is loaded
    // and not on how the show ends.
    const Case cases[] = {
        {"primary earned", std::nullopt, std::nullopt, {"primary"}},
        {"primary closed early", skip, std::nullopt, {}},
        {"primary failed to show", fail, no_fill, {}},
        {"secondary finished", no_fill, std::nullopt, {"secondary"}},
        {"secondary skipped", no_fill, skip, {}},
        {"secondary failed", no_fill, fail, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Harness h;
        short_cards();
        if (c.primary) engine::PrimaryAds::set_script(AdFormat::Rewarded, *c.primary);
        if (c.secondary) engine::SecondaryAds::set_script("rewardedVideo", *c.secondary);
        test::AdsPackage p = test::loaded_ads_package(h);
        RewardCount rewards;
        p.manager->ShowRewardedPrimaryElseSecondary();
        h.seconds(5);
        // The whole list is compared, so a second payment for one video fails as surely as a
        // missing one.
        EXPECT_EQ(rewards.networks, c.expected);
    }
}

// Switched off while blocked and on again once the block went: the handlers were dropped at
// switch-off and come back once, so the next earned video pays once.
TEST(MyPkgManager, SwitchingOffAndOnAcrossABlockStillPaysOnce) {
    test::Harness h;
    short_cards();
    test::AdsPackage p = test::loaded_ads_package(h);
    MyGlobalValues::isAdsBlock = true;
    p.manager->set_enabled(false);
    MyGlobalValues::isAdsBlock = false;
    p.manager->set_enabled(true);
    // The handlers come back with a delay after switching on, so time has to pass before they are
    // counted.
    h.seconds(0.5);
    // Zero handlers would lose the reward and two would pay it twice.
    EXPECT_EQ(MyPkgManager::isPrimaryRewardedEarned.size(), 1u);
    // Off and on twice before the handlers came back: still one set.
    p.manager->set_enabled(false);
    // No time passes between these switches, so the first switch-on is still pending when the
    // second one comes.
    p.manager->set_enabled(true);
    p.manager->set_enabled(false);
    p.manager->set_enabled(true);
    h.seconds(0.5);
    EXPECT_EQ(MyPkgManager::isPrimaryRewardedEarned.size(), 1u);

    RewardCount rewards;
    p.manager->ShowRewardedPrimaryElseSecondary();
    h.seconds(5);
    EXPECT_EQ(rewards.networks, (std::vector<std::string>{"primary"}));
}

TEST(MyPkgManager, RewardWithNoSubscriberDoesNothing) {
    test::Harness h;
    test::AdsPackage p = test::loaded_ads_package(h);
    // The completion handlers are called directly with no RewardCount alive; the test passes if
    // both return.
    p.manager->PrimaryRewardedComplete();
    p.manager->SecondaryRewardedComplete();
}

// A banner hidden before its first load stays hidden through its load and later reloads; the
// rectangle is loaded hidden and moves also while ads are blocked.
TEST(MyPkgManager, HiddenViewsStayHiddenAndTheRectangleMovesUngated) {
    test::Harness h;
    test::AdsPackage p = test::loaded_ads_package(h);
    // Stops the test here if a view is missing, since the lines below dereference both.
    ASSERT_TRUE(p.primary->bannerView && p.primary->rectView);
    EXPECT_TRUE(p.primary->bannerView->is_loaded());
    EXPECT_FALSE(p.primary->bannerView->is_visible());
    EXPECT_FALSE(p.primary->rectView->is_visible());
    // Long enough for the banner to load at least once more, which is when a hidden view could
    // reappear.
    h.seconds(65);
    EXPECT_GE(p.primary->bannerView->loads(), 2);
    EXPECT_FALSE(p.primary->bannerView->is_visible());

    MyGlobalValues::isAdsBlock = true;
    // An unknown name such as "middle" falls back to the top position.
    for (const auto& [name, position] : std::vector<std::pair<std::string, engine::AdPosition>>{
             {"center", engine::AdPosition::Center},
             {"middle", engine::AdPosition::Top},
             {"", engine::AdPosition::Top},
             {"bottomleft", engine::AdPosition::BottomLeft}}) {
        p.manager->SetRectPosition(name);
        EXPECT_EQ(p.primary->rectView->position(), position) << name;
    }
    MyGlobalValues::isAdsBlock = false;
    p.manager->ShowPrimaryRect("top");
    EXPECT_TRUE(p.primary->rectView->is_visible());
    // Showing the rectangle with "top" does not move it: it stays where the last SetRectPosition
    // call put it.
    EXPECT_EQ(p.primary->rectView->position(), engine::AdPosition::BottomLeft);
    p.manager->ShowPrimaryBanner();
    EXPECT_TRUE(p.primary->bannerView->is_visible());
}

// No secondary id in the scene: the configured fallback game id, in test mode.
TEST(MyPkgManager, SecondaryNetworkFallsBackToTheConfiguredGameIdInTestMode) {
    for (bool own_id : {true, false}) {
        test::Harness h;
        engine::Device::set_reachability(engine::Reachability::ViaLocalAreaNetwork);
        h.build([&] {
            // The id is set inside the build step so that it is there when the controller starts
            // the network; the checks follow with no frame in between.
            auto& s = engine::create_node("Pkg").add_component<ZelvoPkg::SecondaryAdController>();
            s.secondaryAdsId = own_id ? "5550001" : "";
        });
        EXPECT_EQ(engine::SecondaryAds::game_id(), own_id ? "5550001" : "4820018");
        EXPECT_EQ(engine::SecondaryAds::test_mode(), !own_id);
    }
}

// Empty unit ids fall back to the network's sample id of the same format; an alternative id,
// when set, wins over the main one.
TEST(PrimaryAdController, EmptyUnitIdsUseTheSampleIdOfTheFormat) {
    test::Harness h;
    engine::Device::set_reachability(engine::Reachability::ViaLocalAreaNetwork);
    ZelvoPkg::PrimaryAdController* c = nullptr;
    h.build(
        [&] { c = &engine::create_node("Pkg").add_component<ZelvoPkg::PrimaryAdController>(); });
    // Both rectangle ids are set so that the alternative has something to win over; the other
    // formats keep their defaults.
    c->rectId = "own-rect";
    c->rectIdAlternative = "alt-rect";
    c->RequestBannerAd("top", "banner");
    c->RequestRectAd("bottomleft");
    c->RequestAndLoadInterstitialAd();
    c->RequestAndLoadRewardedAd();
    EXPECT_EQ(c->bannerView->unit_id(), engine::PrimaryAds::sample_unit_id(AdFormat::Banner));
    EXPECT_EQ(c->bannerView->size(), engine::AdSize::banner());
    EXPECT_EQ(c->rectView->unit_id(), "alt-rect");
    EXPECT_EQ(c->rectView->size(), engine::AdSize::medium_rectangle());
    EXPECT_EQ(c->interstitialAd->unit_id(),
              engine::PrimaryAds::sample_unit_id(AdFormat::Interstitial));
    EXPECT_EQ(c->rewardedAd->unit_id(), engine::PrimaryAds::sample_unit_id(AdFormat::Rewarded));
    // Without this, the comparison above would also hold if both ids were empty.
    EXPECT_FALSE(engine::PrimaryAds::sample_unit_id(AdFormat::Rewarded).empty());
    // A repeated request replaces the size and position of the first one.
    c->RequestBannerAd("bottom", "adaptive");
    EXPECT_EQ(c->bannerView->size(), engine::AdSize::adaptive_full_width());
    EXPECT_EQ(c->bannerView->position(), engine::AdPosition::Bottom);
}

// A second manager leaves the first in charge and writes no ads block.
TEST(MyPkgManager, ASecondManagerLeavesTheFirstInChargeAndWritesNothing) {
    test::Harness h;
    test::AdsPackage p = test::loaded_ads_package(h);
    EXPECT_FALSE(MyGlobalValues::isAdsBlock);
    // Going offline makes the check meaningful: a manager that went through its normal wake-up now
    // would set the block.
    engine::Device::set_reachability(engine::Reachability::NotReachable);
    MyPkgManager* second = nullptr;
    h.build([&] { second = &engine::create_node("Pkg 2").add_component<MyPkgManager>(); });
    EXPECT_TRUE(second->is_destroyed());
    EXPECT_EQ(MyPkgManager::Instance.get(), p.manager);
    EXPECT_FALSE(MyGlobalValues::isAdsBlock);
}

// Offline at wake-up: the manager blocks ads, links nothing and loads nothing for the run.
TEST(MyPkgManager, OfflineAtWakeLoadsNothingForTheRun) {
    test::Harness h;
    engine::Device::set_reachability(engine::Reachability::NotReachable);
    test::AdsPackage p = test::build_ads_package(
        h, {test::Part::Manager, test::Part::Primary, test::Part::Secondary});
    EXPECT_TRUE(MyGlobalValues::isAdsBlock);
    // Restoring the network and lifting the block by hand does not make up for the skipped
    // wake-up: no controller is linked and no banner is requested.
    engine::Device::set_reachability(engine::Reachability::ViaLocalAreaNetwork);
    MyGlobalValues::isAdsBlock = false;
    h.seconds(3);
    EXPECT_FALSE(p.manager->primaryAds);
    EXPECT_FALSE(p.primary->bannerView);
    p.manager->ShowInterstitialPrimaryElseSecondary();
    EXPECT_EQ(on_screen(), "");
    // With both gates open the call passes and is counted, although there is no network to show
    // anything.
    EXPECT_EQ(p.manager->adCounter, 1);
}

}  // namespace
