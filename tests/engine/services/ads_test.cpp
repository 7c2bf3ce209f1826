/*
 * Drives the two ad networks through simulated frames and compares the exact list of events each
 * ad or placement raised. A test starts a harness, picks a mode or script, subscribes a recorder,
 * then alternates calls with stretches of engine time. Calls wrapped in AdRecorder::call also
 * prove that events arrive on a later frame, not from within the call. The mode, the reachability
 * and the screen an ad occupies are reached through static functions, so they are shared by all
 * ads of a test. Expected lists are complete, so an extra or repeated event fails as surely as a
 * lacking one.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/services/ad_networks.h"
#include "engine/services/install_services.h"
#include "tests/engine/services/ad_recorder.h"

namespace {

using engine::AdFormat;
using engine::AdMode;
using engine::AdNetworks;
using test::AdRecorder;
using Events = std::vector<std::string>;

using test::no_content;

// Loads a full-screen ad of the primary network, shows it when it loaded (or tries to when it
// did not), and runs on a few seconds after it closed so that a late or repeated event shows.
template <class Ad>
Events primary_run(test::Harness& h, AdRecorder& r, const std::shared_ptr<Ad>& ad) {
    // Subscribing comes before the load so that the very first event is recorded.
    r.watch(*ad);
    r.call([&] { ad->load({}); });
    // Waits for the load's verdict, either loaded or failed_to_load, for up to the default 20
    // seconds of engine time; the slow script needs about five.
    AdRecorder::run_until(h, [&] { return !r.events.empty(); });
    r.call([&] { ad->show(); });
    AdRecorder::run_until(h, [&] {
        // Until the show reports, the last event is still the load's, which matches neither test.
        // The prefix comparison accepts any error code, so "failed_to_show:0" and
        // "failed_to_show:4" both end the wait.
        const auto& last = r.events.back();
        return last == "closed" || last.starts_with("failed_to_show");
    });
    h.seconds(8);
    return r.events;
}

TEST(PrimaryAds, ScriptsGiveEachEventOnceOnTheMainThreadAfterTheCall) {
    struct Case {
        AdMode mode;
        AdFormat format;
        Events expected;
    };
    // The number after a colon is the error code cast to int. Slow rows equal Fill rows because
    // the recorder keeps order, not times. Skip changes only the rewarded list, which loses
    // "earned". With Fail the load succeeds and the show fails; with NoFill the load fails, and
    // the show attempted anyway reports its own failure.
    const Case cases[] = {
        {AdMode::Fill, AdFormat::Interstitial, {"loaded", "opening", "closed"}},
        {AdMode::Slow, AdFormat::Interstitial, {"loaded", "opening", "closed"}},
        {AdMode::Skip, AdFormat::Interstitial, {"loaded", "opening", "closed"}},
        {AdMode::Fail, AdFormat::Interstitial, {"loaded", "failed_to_show:0"}},
        {AdMode::NoFill, AdFormat::Interstitial, {"failed_to_load:3", "failed_to_show:4"}},
        {AdMode::Fill, AdFormat::Rewarded, {"loaded", "opening", "earned", "closed"}},
        {AdMode::Slow, AdFormat::Rewarded, {"loaded", "opening", "earned", "closed"}},
        {AdMode::Skip, AdFormat::Rewarded, {"loaded", "opening", "closed"}},
        {AdMode::Fail, AdFormat::Rewarded, {"loaded", "failed_to_show:0"}},
        {AdMode::NoFill, AdFormat::Rewarded, {"failed_to_load:3", "failed_to_show:4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::ad_mode_name(c.mode)) +
                     (c.format == AdFormat::Rewarded ? " rewarded" : " interstitial"));
        test::Harness h(no_content());
        // The mode is chosen before primary_run loads the ad, so it governs both the load and the
        // show.
        AdNetworks::set_mode(c.mode);
        AdRecorder r;
        Events events = c.format == AdFormat::Rewarded
                            ? primary_run(h, r, engine::RewardedAd::create("unit/rewarded"))
                            : primary_run(h, r, engine::InterstitialAd::create("unit/inter"));
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(r.off_main_thread, 0);
        EXPECT_EQ(r.inside_a_call, 0);
        // The screen has to be free again after every row, including those whose show failed.
        EXPECT_FALSE(AdNetworks::showing());
    }
}

TEST(PrimaryAds, SlowLoadsTakeTheirTimeAndSkipsComeEarly) {
    test::Harness h(no_content());
    AdNetworks::set_mode(AdMode::Slow);
    AdRecorder r;
    auto ad = engine::RewardedAd::create("unit/rewarded");
    r.watch(*ad);
    ad->load({});
    // The two waits bracket the load time: nothing after 4.5 seconds, loaded by 5.5.
    h.seconds(4.5);
    EXPECT_TRUE(r.events.empty());
    h.seconds(1);
    EXPECT_EQ(r.events, Events{"loaded"});

    // A skipped video closes after about a second, long before its five-second countdown.
    engine::PrimaryAds::set_script(AdFormat::Rewarded, engine::script_for(AdMode::Skip));
    // The ad was loaded under the slow script, and the script was replaced only afterwards. The
    // quick close therefore shows that a show follows the script in force now, not the one it was
    // loaded with.
    ad->show();
    h.seconds(1.5);
    EXPECT_EQ(r.events, (Events{"loaded", "opening", "closed"}));
}

TEST(PrimaryAds, LoadFailsWithoutAUnitIdOrANetwork) {
    test::Harness h(no_content());
    AdRecorder r;
    auto no_id = engine::InterstitialAd::create("");
    // Both ads report to one recorder, so the expected list also fixes their order: code 1 for the
    // empty unit id, loaded while the network was reachable, then code 2 for the banner loaded
    // after it was cut.
    r.watch(*no_id);
    no_id->load({});
    engine::Device::set_reachability(engine::Reachability::NotReachable);
    auto offline = engine::BannerView::create("unit/banner", engine::AdSize::banner(),
                                              engine::AdPosition::Top);
    r.watch(*offline);
    offline->load({});
    h.seconds(1);
    EXPECT_EQ(r.events, (Events{"failed_to_load:1", "failed_to_load:2"}));
}

// The rewarded ad's holder replaces it at once after show (as the game's wrapper does); the ad
// on the screen still pays and closes.
TEST(PrimaryAds, ReplacedRewardedAdStillRewardsOnce) {
    test::Harness h(no_content());
    AdRecorder r;
    auto ad = engine::RewardedAd::create("unit/rewarded");
    r.watch(*ad);
    ad->load({});
    h.seconds(1);
    ad->show();
    // This drops the test's own reference to the ad on the screen, so its remaining events depend
    // on something else keeping it alive. The replacement is not watched, so its load adds no
    // second "loaded" to the list; is_loaded() checks it instead.
    ad = engine::RewardedAd::create("unit/rewarded");
    ad->load({});
    h.seconds(10);
    EXPECT_EQ(r.events, (Events{"loaded", "opening", "earned", "closed"}));
    EXPECT_TRUE(ad->is_loaded());
}

TEST(PrimaryAds, OneFullScreenAdAtATimeAndEachShowsOnce) {
    test::Harness h(no_content());
    AdRecorder first, second;
    auto a = engine::InterstitialAd::create("unit/a");
    auto b = engine::RewardedAd::create("unit/b");
    first.watch(*a);
    second.watch(*b);
    a->load({});
    b->load({});
    h.seconds(1);
    a->show();
    // The first ad holds the screen, so this show fails with code 6 and leaves the first to run to
    // its end.
    b->show();
    h.seconds(5);
    // By now the first ad has closed and the screen is free, so code 5 comes from the ad having
    // been shown already, not from a conflict.
    a->show();
    h.seconds(1);
    EXPECT_EQ(first.events, (Events{"loaded", "opening", "closed", "failed_to_show:5"}));
    EXPECT_EQ(second.events, (Events{"loaded", "failed_to_show:6"}));
}

TEST(PrimaryAds, DestroyedAdsRaiseNothingMore) {
    test::Harness h(no_content());
    AdRecorder r;
    auto banner = engine::BannerView::create("unit/banner", engine::AdSize::banner(),
                                             engine::AdPosition::Top);
    auto rewarded = engine::RewardedAd::create("unit/rewarded");
    r.watch(*banner);
    r.watch(*rewarded);
    banner->load({});
    // Destroyed while its load is still pending. Both ads share the recorder, so the single
    // "loaded" expected below belongs to the rewarded ad.
    banner->destroy();
    rewarded->load({});
    h.seconds(1);
    rewarded->show();
    h.frames(2);
    EXPECT_TRUE(AdNetworks::showing());
    // Destroying the ad in mid-show frees the screen at once, without waiting for a frame. Neither
    // "earned" nor "closed" may follow in the next ten seconds.
    rewarded->destroy();
    EXPECT_FALSE(AdNetworks::showing());
    h.seconds(10);
    EXPECT_EQ(r.events, (Events{"loaded", "opening"}));
    EXPECT_TRUE(AdNetworks::banners().empty());
}

// A view shows itself whenever a load completes, the periodic reload included; a handler that
// hides it on every load keeps it hidden for good.
TEST(PrimaryAds, BannerShowsItselfOnEveryLoad) {
    test::Harness h(no_content());
    auto banner = engine::BannerView::create("unit/banner", engine::AdSize::medium_rectangle(),
                                             engine::AdPosition::BottomLeft);
    bool hide_request = false;
    banner->on_loaded.subscribe([&] {
        if (hide_request) banner->hide();
    });
    banner->load({});
    // A new view stays hidden until its first load completes.
    EXPECT_FALSE(banner->is_visible());
    h.seconds(1);
    EXPECT_TRUE(banner->is_visible());
    banner->hide();
    // Hidden at second 1, the view is back by second 61 because the reload raised loads() from 1
    // to 2.
    h.seconds(60);
    EXPECT_EQ(banner->loads(), 2);
    EXPECT_TRUE(banner->is_visible());

    // From here the handler hides the view during the third load, which falls before second 122.
    // The view ending up hidden means it shows itself before on_loaded is raised, so the handler
    // has the last word.
    hide_request = true;
    banner->hide();
    h.seconds(61);
    EXPECT_EQ(banner->loads(), 3);
    EXPECT_FALSE(banner->is_visible());
    // Moving a hidden view is allowed, and the new position holds once it is shown.
    banner->set_position(engine::AdPosition::Center);
    banner->show();
    EXPECT_TRUE(banner->is_visible());
    EXPECT_EQ(banner->position(), engine::AdPosition::Center);
}

TEST(PrimaryAds, BannerClickOpensAndComesBack) {
    test::Harness h(no_content());
    AdRecorder r;
    auto banner = engine::BannerView::create("unit/banner", engine::AdSize::banner(),
                                             engine::AdPosition::Bottom);
    r.watch(*banner);
    banner->load({});
    h.seconds(1);
    // The click itself must raise nothing; opening, leaving and closed all follow within the next
    // two seconds.
    r.call([&] { banner->click(); });
    h.seconds(2);
    EXPECT_EQ(r.events, (Events{"loaded", "opening", "leaving", "closed"}));
    EXPECT_EQ(r.inside_a_call, 0);
}

TEST(PrimaryAds, InitialisationCompletesOnALaterFrame) {
    test::Harness h(no_content());
    int completions = 0;
    engine::PrimaryAds::set_request_configuration(
        {engine::ChildDirected::Unspecified, {"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"}});
    engine::PrimaryAds::initialize([&](const engine::InitializationStatus& s) {
        EXPECT_TRUE(s.ready);
        ++completions;
    });
    // The completion must not run inside initialize(), and the flag stays false until then. Two
    // frames later the callback has run exactly once.
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(engine::PrimaryAds::is_initialized());
    h.frames(2);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(engine::PrimaryAds::is_initialized());
    EXPECT_EQ(engine::PrimaryAds::request_configuration().test_device_ids.size(), 2u);
}

// By hand (a window): the card waits for its close button after the countdown; a skip during
// the countdown forfeits the reward; time scale 0 does not hold the countdown.
TEST(FullscreenCards, ButtonsByHand) {
    test::Harness h(no_content());
    AdNetworks::set_auto_dismiss(false);
    engine::Time::set_time_scale(0);
    AdRecorder r;
    auto ad = engine::RewardedAd::create("unit/rewarded");
    r.watch(*ad);
    ad->load({});
    h.seconds(1);
    ad->show();
    h.seconds(1);
    ASSERT_TRUE(AdNetworks::showing());
    // One second into the countdown the close button is not yet active, so the press is refused
    // and the ad stays up.
    EXPECT_FALSE(AdNetworks::press_close());
    // Six seconds in all take the card past its countdown. The reward is paid at that point,
    // before anyone closes the card, and skipping is no longer possible.
    h.seconds(5);
    EXPECT_EQ(r.events, (Events{"loaded", "opening", "earned"}));
    EXPECT_TRUE(AdNetworks::showing());
    EXPECT_FALSE(AdNetworks::press_skip());
    r.call([&] { EXPECT_TRUE(AdNetworks::press_close()); });
    // The screen is released by the press itself, whereas the "closed" event needs a later frame;
    // that is why two frames are stepped before the list is compared.
    EXPECT_FALSE(AdNetworks::showing());
    h.frames(2);
    EXPECT_EQ(r.events, (Events{"loaded", "opening", "earned", "closed"}));

    // A fresh recorder keeps the skipped ad's events apart from those of the first ad.
    AdRecorder s;
    ad = engine::RewardedAd::create("unit/rewarded");
    s.watch(*ad);
    ad->load({});
    h.seconds(1);
    ad->show();
    h.seconds(2);
    // Two seconds in, the countdown is still running, so the skip is accepted. The ten seconds
    // after it would reveal a reward paid late.
    EXPECT_TRUE(AdNetworks::press_skip());
    h.seconds(10);
    EXPECT_EQ(s.events, (Events{"loaded", "opening", "closed"}));
    EXPECT_EQ(s.inside_a_call, 0);
}

TEST(SecondaryAds, ResultsByScriptAndOnlyAFinishGrants) {
    struct Case {
        AdMode mode;
        bool ready;
        const char* result;
    };
    const Case cases[] = {{AdMode::Fill, true, "Finished"},
                          {AdMode::Slow, true, "Finished"},
                          {AdMode::Skip, true, "Skipped"},
                          {AdMode::Fail, true, "Failed"},
                          {AdMode::NoFill, false, "Failed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::ad_mode_name(c.mode));
        test::Harness h(no_content());
        AdNetworks::set_mode(c.mode);
        engine::SecondaryAds::initialize("1234567", false);
        EXPECT_FALSE(engine::SecondaryAds::is_ready("rewardedVideo"));
        // Six seconds cover the slow load too, so readiness now depends only on whether the mode
        // fills.
        h.seconds(6);
        EXPECT_EQ(engine::SecondaryAds::is_ready("rewardedVideo"), c.ready);
        EXPECT_EQ(engine::SecondaryAds::is_ready(), c.ready);
        AdRecorder r;
        int granted = 0;
        // With NoFill nothing is ready, yet the callback must still get one "Failed", and not from
        // within the call.
        r.call([&] {
            engine::SecondaryAds::show("rewardedVideo", {[&](engine::ShowResult result) {
                                           r.note(engine::show_result_name(result));
                                           if (result == engine::ShowResult::Finished) ++granted;
                                       }});
        });
        // Long enough for the show to end and for the placement to load again, even at the slow
        // script's pace.
        h.seconds(12);
        EXPECT_EQ(r.events, Events{c.result});
        EXPECT_EQ(granted, c.mode == AdMode::Fill || c.mode == AdMode::Slow ? 1 : 0);
        EXPECT_EQ(r.off_main_thread, 0);
        EXPECT_EQ(r.inside_a_call, 0);
        // A shown placement loads again by itself.
        EXPECT_EQ(engine::SecondaryAds::is_ready("rewardedVideo"), c.ready);
    }
}

TEST(SecondaryAds, ShowsThatCannotHappenFail) {
    test::Harness h(no_content());
    AdRecorder r;
    // Shown before any initialisation: the callback still gets a result, the first "Failed" of the
    // list.
    r.call([&] { engine::SecondaryAds::show("video", {r.result_callback()}); });
    // An empty game id leaves the network uninitialised, so the next call can still set it up.
    // Once that has succeeded, a further initialize() changes neither the id nor the test mode.
    engine::SecondaryAds::initialize("", true);
    EXPECT_FALSE(engine::SecondaryAds::is_initialized());
    engine::SecondaryAds::initialize("1234567", true);
    engine::SecondaryAds::initialize("7654321", false);
    EXPECT_EQ(engine::SecondaryAds::game_id(), "1234567");
    EXPECT_TRUE(engine::SecondaryAds::test_mode());
    // Initialised but not loaded yet, so this gives the second "Failed".
    r.call([&] { engine::SecondaryAds::show("video", {r.result_callback()}); });
    h.seconds(1);
    EXPECT_TRUE(engine::SecondaryAds::is_ready("video"));
    // Two at once: the second finds the screen taken.
    r.call([&] {
        engine::SecondaryAds::show("video", {r.result_callback()});
        // Refused while the first ad is still running, so its "Failed" is recorded ahead of the
        // "Finished" of the ad shown before it.
        engine::SecondaryAds::show("rewardedVideo", {r.result_callback()});
    });
    h.seconds(5);
    EXPECT_EQ(r.events, (Events{"Failed", "Failed", "Failed", "Finished"}));
    EXPECT_EQ(r.inside_a_call, 0);
}

TEST(SecondaryAds, OfflinePlacementsNeverGetReady) {
    test::Harness h(no_content());
    engine::Device::set_reachability(engine::Reachability::NotReachable);
    engine::SecondaryAds::initialize("1234567", false);
    h.seconds(2);
    EXPECT_FALSE(engine::SecondaryAds::is_ready("video"));
    engine::Device::set_reachability(engine::Reachability::ViaLocalAreaNetwork);
    // Asks for the load explicitly once the network is back; one second is then enough.
    engine::SecondaryAds::load("video");
    h.seconds(1);
    EXPECT_TRUE(engine::SecondaryAds::is_ready("video"));
}

TEST(AdNetworksMode, ReadFromTheCommandLine) {
    test::HarnessOptions o = no_content();
    o.subsystems = false;
    test::Harness h(o);
    // The option has to be in place before install_services() runs, because the mode is checked
    // straight after it with no frame in between.
    h.engine().settings().options["ads"] = "skip";
    engine::install_services(h.engine());
    EXPECT_EQ(AdNetworks::mode(), AdMode::Skip);
}

}  // namespace
