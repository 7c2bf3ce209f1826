// The rewarded-video panels over the stand-in secondary network: free coins with their
// cooldown on the phone's clock, free diamonds, the car-unlock counters; and the ad glue
// components: AdsCall, the banner's sound, DisableControl and AD_IDS.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/device/wall_clock.h"
#include "engine/services/ad_networks.h"
#include "engine/services/secondary_ads.h"
#include "engine/ui/text.h"
#include "game/ads_services/AD_IDS.h"
#include "game/ads_services/AdsCall.h"
#include "game/ads_services/CreditVideoAdd.h"
#include "game/ads_services/DisableControl.h"
#include "game/ads_services/RewardedAdsCounter.h"
#include "game/ads_services/ShowLargeBanner.h"
#include "game/common/SavedKeys.h"
#include "game/race/SelectLevel.h"
#include "tests/game/ads_services/ads_fixture.h"

namespace {

using engine::Prefs;
using engine::ShowOutcome;
using ZelvoPkg::MyGlobalValues;

// Sets short timings, cards that close by themselves and a reachable network. Call it after
// creating the harness and before building a panel, because the panel's videos load right after
// the build.
void online_network(std::optional<ShowOutcome> show = std::nullopt) {
    engine::FullscreenTiming timing;
    timing.rewarded_seconds = 1;
    timing.skip_after_seconds = 0.3;
    engine::AdNetworks::set_timing(timing);
    engine::AdNetworks::set_auto_dismiss(true);
    engine::Device::set_reachability(engine::Reachability::ViaLocalAreaNetwork);
    // Only the show outcome is varied; the video itself always fills. With no argument the network
    // keeps its default script, under which a video plays to its end and pays.
    if (show)
        engine::SecondaryAds::set_script("rewardedVideo", {engine::LoadOutcome::Fill, 0.25, *show});
}

// The node is switched off before the caller adds components, so these first come on when the node
// is activated.
engine::Node& hidden(const std::string& name, engine::Node* parent) {
    engine::Node& n = engine::create_node(name, parent);
    n.set_active(false);
    return n;
}

// The pointers refer to nodes and components owned by the engine, so they are valid only until the
// panel is destroyed.
struct CoinsPanel {
    CreditVideoAdd* panel = nullptr;
    engine::Node *spin = nullptr, *timer = nullptr, *notice = nullptr;
    engine::Text* time = nullptr;
};

// Pass timerRun as true to build a panel that finds a countdown already running and has to judge
// the stored video time by itself.
CoinsPanel build_coins_panel(test::Harness& h, bool timerRun = false) {
    CoinsPanel p;
    h.build([&] {
        engine::Node& n = engine::create_node("Free Coins");
        p.spin = &engine::create_node("Spin", &n);
        p.timer = &hidden("Timer", &n);
        p.time = &engine::create_node("RTime", p.timer).add_component<engine::Text>();
        p.notice = &hidden("No Video", &n);
        p.panel = &n.add_component<CreditVideoAdd>();
        p.panel->secondaryID = "test-game";
        p.panel->spin = p.spin;
        p.panel->Timer = p.timer;
        p.panel->RTime = p.time;
        p.panel->AdnotAvailable = p.notice;
        p.panel->timerRun = timerRun;
    });
    h.seconds(1);  // the videos load
    return p;
}

TEST(CreditVideoAdd, CoinsPayThenCountDownOnThePhonesClockAndAPressMeanwhileDoesNothing) {
    test::Harness h(test::no_content());
    online_network();
    MyGlobalValues::isAdsBlock = true;  // these videos ignore the block
    Prefs::set_int(keys::Coins, 10);
    CoinsPanel p = build_coins_panel(h);
    p.panel->FiveStarButton();
    h.seconds(2);  // the video plays and ends
    // 10 coins to start with plus 250 for the video.
    EXPECT_EQ(h.pref_int(keys::Coins), 260);
    EXPECT_TRUE(p.timer->active_self());
    EXPECT_TRUE(engine::WallClock::parse_local(h.pref_string(keys::HE)).has_value());

    p.panel->FiveStarButton();  // during the countdown
    p.panel->watchDiamondAd();
    // Longer than the 1 s video, so a press that wrongly started one would have paid by now.
    h.seconds(2);
    EXPECT_EQ(h.pref_int(keys::Coins), 260);
    EXPECT_EQ(h.pref_int(keys::Diamonds), 0);

    std::vector<std::string> shown;
    // The limit of 2400 frames ends the loop if the countdown never reaches "Free"; the checks
    // after it then fail.
    for (int i = 0; i < 40 * 60; ++i) {
        h.frames(1);
        // A text is stored only when it changes, so the list holds one entry per displayed value
        // however many frames it stayed up.
        if (shown.empty() || shown.back() != p.time->text) shown.push_back(p.time->text);
        if (p.time->text == "Free") break;
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "Free");
    // Second by second down to "0:1", then "Free".
    const int first = static_cast<int>(shown.size()) - 1;
    // The countdown has been running during the waits above, so it is read a few seconds below 30.
    // If 27 is the first value, the list has 28 entries, from "0:27" at index 0 to "0:1" at index
    // 26, then "Free".
    EXPECT_GE(first, 25);
    for (std::size_t i = 0; i + 1 < shown.size(); ++i)
        EXPECT_EQ(shown[i], "0:" + std::to_string(first - static_cast<int>(i)));
    EXPECT_TRUE(p.spin->active_self());

    // A second payment, 260 to 510, shows that the end of the countdown makes the button work
    // again.
    p.panel->FiveStarButton();
    h.seconds(2);
    EXPECT_EQ(h.pref_int(keys::Coins), 510);
}

TEST(CreditVideoAdd, TheCountdownStartsAtThirtyRightAfterTheVideo) {
    test::Harness h(test::no_content());
    online_network();
    CoinsPanel p = build_coins_panel(h);
    p.panel->FiveStarButton();
    // Stepping frame by frame stops at the moment the timer appears; a fixed wait would already
    // have used up part of the 30 s. The one extra frame below lets the text be written.
    for (int i = 0; i < 3 * 60 && !p.timer->active_self(); ++i) h.frames(1);
    h.frames(1);
    EXPECT_EQ(p.time->text, "0:30");
}

// A stored time ahead of the clock (the phone's clock set back) or one that cannot be read
// (an older build, another form) lets the player watch at once.
TEST(CreditVideoAdd, AFutureOrUnreadableVideoTimeIsFreeAtOnce) {
    // The last entry has the right shape but impossible values, month 13 and hour 99, so matching
    // the pattern alone is not enough to accept a time.
    for (const char* stored : {"future", "27/12/2026 19:03:13", "", "2026-13-40 99:99:99"}) {
        SCOPED_TRACE(stored);
        test::Harness h(test::no_content());
        online_network();
        // Ten minutes ahead of the clock. Counted down literally, this would keep the player
        // waiting far longer than 30 s.
        const std::string he = std::string(stored) == "future"
                                   ? engine::WallClock::format_local(engine::WallClock::now() + 600)
                                   : stored;
        Prefs::set_string(keys::HE, he);
        // The 1 s wait inside the builder is all the time the panel gets to decide, so a countdown
        // of any real length would still be showing.
        CoinsPanel p = build_coins_panel(h, true);
        EXPECT_EQ(p.time->text, "Free");
        EXPECT_TRUE(p.panel->Ad_Check);
    }
}

TEST(CreditVideoAdd, AFailedVideoPaysNothingShowsTheNoticeAndLeavesTheButtonsInert) {
    test::Harness h(test::no_content());
    online_network(ShowOutcome::Fail);
    CoinsPanel p = build_coins_panel(h);
    p.panel->FiveStarButton();
    // The notice takes itself down again, so it is looked at early, after 0.5 s, and once more 2 s
    // later when it must be gone.
    h.seconds(0.5);
    EXPECT_TRUE(p.notice->active_self());
    h.seconds(2);
    EXPECT_FALSE(p.notice->active_self());
    EXPECT_EQ(h.pref_int(keys::Coins), 0);
    // Ad_Check is what lets a press through. It stays false after a failure, unlike after a
    // finished countdown.
    EXPECT_FALSE(p.panel->Ad_Check);
    // Replaces the failing script with a default one, so that the missing coins below come from
    // the panel ignoring the press and not from another failed video.
    engine::SecondaryAds::set_script("rewardedVideo", {});
    p.panel->FiveStarButton();
    h.seconds(3);
    EXPECT_EQ(h.pref_int(keys::Coins), 0);
}

TEST(CreditVideoAdd, DiamondsPayAHundredWithNoCountdown) {
    test::Harness h(test::no_content());
    online_network();
    CoinsPanel p = build_coins_panel(h);
    p.panel->watchDiamondAd();
    h.seconds(3);
    EXPECT_EQ(h.pref_int(keys::Diamonds), 100);
    EXPECT_EQ(h.pref_int(keys::Coins), 0);
    // Only the coin video starts the countdown; the diamond video leaves both the flag and the
    // timer node as they were.
    EXPECT_FALSE(p.panel->timerRun);
    EXPECT_FALSE(p.timer->active_self());
}

TEST(CreditVideoAdd, AVideoThatEndsAfterThePanelIsGoneStillPays) {
    test::Harness h(test::no_content());
    online_network();
    CoinsPanel p = build_coins_panel(h);
    p.panel->FiveStarButton();
    // The panel goes while its video is still playing, so the reward has to be written to the
    // saved values without touching any panel member.
    engine::destroy(p.panel->node());
    h.seconds(3);
    EXPECT_EQ(h.pref_int(keys::Coins), 250);
}

// Holds the panel through its base type, so the same test code can press either counter's button.
struct CounterPanel {
    AdsCounterPanel* panel = nullptr;
    engine::Node *node = nullptr, *offer = nullptr, *reward = nullptr, *internet = nullptr,
                 *notice = nullptr;
    engine::Text* label = nullptr;
};

// Builds the same node tree for either counter type. The reward node is the parent of everything
// else, so switching it off hides the whole offer, and destroying it takes the counter along.
template <class Counter>
CounterPanel build_counter(test::Harness& h) {
    CounterPanel p;
    h.build([&] {
        p.reward = &engine::create_node("Reward Pannel");
        p.node = &engine::create_node("Car Offer", p.reward);
        p.offer = &engine::create_node("Button", p.node);
        p.internet = &hidden("No Internet", p.node);
        p.notice = &hidden("No Video", p.node);
        p.label = &engine::create_node("Label", p.node).add_component<engine::Text>();
        auto& c = p.node->add_component<Counter>();
        c.secondaryID = "test-game";
        c.RewardPannel = p.reward;
        c.Button = p.offer;
        c.InternetAvaliability = p.internet;
        c.AdNotAvailable = p.notice;
        c.Show_Watch_Ads = p.label;
        p.panel = &c;
    });
    // Gives the video time to load, and lets a panel created with enough videos already counted
    // unlock and close.
    h.seconds(1);
    return p;
}

// One more finished video from the count at creation: the label, or the unlock that closes
// the panel 0.1 s later with the time scale at 1.
TEST(RewardedAdsCounter, CountsFinishedVideosAndUnlocksTheCar) {
    struct Case {
        bool car5;
        int start;
        std::string label;  // after one more video
        bool unlocked;
    };
    // Car 2 unlocks at a count of 5 and car 5 at 6. Starting from 4, one more video therefore
    // unlocks car 2, while car 5 shows "5/5" and stays locked until the next one.
    for (const Case& c :
         {Case{false, 3, "4/5", false}, Case{false, 4, "", true}, Case{false, 5, "", true},
          Case{true, 4, "5/5", false}, Case{true, 5, "", true}}) {
        SCOPED_TRACE(std::to_string(c.car5 ? 5 : 2) + " at " + std::to_string(c.start));
        test::Harness h(test::no_content());
        online_network();
        const char* count = c.car5 ? keys::DisplayAds12 : keys::DisplayAds;
        const char* unlock = c.car5 ? keys::UnLock_Car5 : keys::UnLock_Car2;
        Prefs::set_int(count, c.start);
        CounterPanel p =
            c.car5 ? build_counter<RewardedAdsCounter12>(h) : build_counter<RewardedAdsCounter>(h);
        // True when the saved count already meets the threshold at creation. Such a panel has
        // closed during the build, so no video is watched and the count must not move.
        const bool at_once = c.start == (c.car5 ? 6 : 5);
        if (!at_once) {
            // Stopping game time proves two things: the video and the delayed closing run on real
            // time, and the unlock is what sets the scale back to 1.
            engine::Time::set_time_scale(0);
            EXPECT_TRUE(p.node->active_self());
            p.panel->ShowAd();
            h.seconds(3);
        }
        EXPECT_EQ(h.pref_int(count), at_once ? c.start : c.start + 1);
        EXPECT_EQ(h.pref_int(unlock), c.unlocked ? 1 : 0);
        if (c.car5) {
            // Car 5 has a second saved flag that must change together with its unlock.
            EXPECT_EQ(h.pref_int(keys::Car5_Check), c.unlocked ? 1 : 0);
        }
        EXPECT_EQ(p.reward->active_self(), !c.unlocked);
        if (c.unlocked) {
            EXPECT_FALSE(p.offer->active_self());
            EXPECT_EQ(engine::Time::time_scale(), 1);
        } else {
            // The label is compared only while the car is locked; the rows that unlock carry no
            // expected text.
            EXPECT_EQ(p.label->text, c.label);
        }
    }
}

// Offline: car 2's panel shows the no-internet panel and still tries the video, whose
// failure brings the notice; car 5's shows only the notice.
TEST(RewardedAdsCounter, AnOfflinePressTriesTheVideoAnyway) {
    for (bool car5 : {false, true}) {
        SCOPED_TRACE(car5);
        test::Harness h(test::no_content());
        online_network();
        // Must come after online_network(), which sets the network as reachable.
        engine::Device::set_reachability(engine::Reachability::NotReachable);
        CounterPanel p =
            car5 ? build_counter<RewardedAdsCounter12>(h) : build_counter<RewardedAdsCounter>(h);
        p.panel->ShowAd();
        // A few frames are enough, as the offline failure is reported without any video time
        // passing.
        h.frames(3);
        EXPECT_EQ(p.internet->active_self(), !car5);
        EXPECT_TRUE(p.notice->active_self());
        EXPECT_EQ(h.pref_int(car5 ? keys::DisplayAds12 : keys::DisplayAds), 0);
    }
}

// The screen left while a video plays: the saved rewards still count, and nothing of the
// destroyed panel (its label, its unlock) is touched.
TEST(RewardedAdsCounter, AVideoThatEndsAfterThePanelIsGoneStillCounts) {
    // Starting at 4 makes this the fifth video, the one that would unlock the car if the panel
    // were still there.
    for (int start : {0, 4}) {
        SCOPED_TRACE(start);
        test::Harness h(test::no_content());
        online_network();
        Prefs::set_int(keys::DisplayAds, start);
        CounterPanel p = build_counter<RewardedAdsCounter>(h);
        p.panel->ShowAd();
        // Removes the parent, and with it the panel, its label and its button, while the video is
        // playing.
        engine::destroy(*p.reward);
        h.seconds(3);
        EXPECT_EQ(h.pref_int(keys::DisplayAds), start + 1);
        // The count of 5 is saved, so the next panel created finds the threshold met and unlocks
        // at once, as in the row above that starts at 5.
        EXPECT_EQ(h.pref_int(keys::UnLock_Car2), 0) << "the unlock is the panel's own check";
    }
}

TEST(AdsCall, WithNoManagerEveryOperationDoesNothing) {
    test::Harness h(test::no_content());
    AdsCall* call = nullptr;
    h.build([&] { call = &engine::create_node("Ads").add_component<AdsCall>(); });
    // A recognisable value set beforehand: ShowRewarded must not replace it with "100+" when there
    // is no manager to show a video.
    MyGlobalValues::rewardType = "doublecoins";
    for (const char* op : {"ShowInterstitial", "SetSound"}) EXPECT_TRUE(call->invoke(op));
    EXPECT_TRUE(call->invoke("HandleBanner", true));
    EXPECT_TRUE(call->invoke("HandleRect", true));
    EXPECT_TRUE(call->invoke("HandleRectPosition", std::string("bottomright")));
    EXPECT_TRUE(call->invoke("GameplayTelemetryEvent", std::string("level_start")));
    EXPECT_TRUE(call->invoke("ShowRewarded", std::string("100+")));
    h.frames(2);
    EXPECT_EQ(MyGlobalValues::rewardType, "doublecoins");
}

TEST(AdsCall, ARewardedVideoForAHundredPaysInTheRaceOnce) {
    test::Harness h(test::no_content());
    test::loaded_ads_package(h);
    AdsCall* call = nullptr;
    h.build([&] {
        engine::create_node("Level Activator").add_component<SelectLevel>();
        call = &engine::create_node("Ads").add_component<AdsCall>();
    });
    h.frames(1);
    Prefs::set_int(keys::Coins, 5);
    EXPECT_TRUE(call->invoke("ShowRewarded", std::string("100+")));
    // The press stores the kind of reward globally, and it is kept there until the video has been
    // earned.
    EXPECT_EQ(MyGlobalValues::rewardType, "100+");
    // The timings are not shortened in this test, so the wait is longer than elsewhere.
    h.seconds(8);
    // 5 plus 100; a reward handled twice would give 205.
    EXPECT_EQ(h.pref_int(keys::Coins), 105);
}

// Who lets the audio play again, and when: a muted player ("Sound" 1) stays muted.
TEST(AdsCall, TheListenerAfterSetSoundAndALargeBanner) {
    struct Case {
        const char* what;
        int sound;
        bool pausedAfter;
    };
    for (const Case& c : {Case{"SetSound", 0, false}, Case{"SetSound", 1, true},
                          Case{"banner", 0, false}, Case{"banner", 1, true}}) {
        SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.sound));
        test::Harness h(test::no_content());
        Prefs::set_int(keys::Sound, c.sound);
        // Both kinds of row start paused; the SetSound rows need this to show whether and when the
        // pause is lifted.
        engine::AudioListener::set_pause(true);
        AdsCall* call = nullptr;
        engine::Node* banner = nullptr;
        h.build([&] {
            call = &engine::create_node("Ads").add_component<AdsCall>();
            // The banner starts hidden so that its component first runs when the test switches it
            // on.
            banner = &hidden("Large Banner", nullptr);
            banner->add_component<ShowLargeBanner>();
        });
        engine::Time::set_time_scale(0);  // real time: the 0.2 s pass behind a paused screen
        if (std::string(c.what) == "SetSound") {
            call->SetSound();
            // After 0.1 s the 0.2 s delay is still running, so the audio is paused even with sound
            // on; the next wait brings the total to 0.3 s, past the delay.
            h.seconds(0.1);
            EXPECT_TRUE(engine::AudioListener::paused());
            h.seconds(0.2);
        } else {
            // Starts from playing audio, so the pause seen below can only come from the banner
            // appearing.
            engine::AudioListener::set_pause(false);
            banner->set_active(true);
            EXPECT_TRUE(engine::AudioListener::paused());
            banner->set_active(false);
        }
        EXPECT_EQ(engine::AudioListener::paused(), c.pausedAfter);
    }
}

TEST(AdsCall, TheListenerVolumeSilencesWithoutPausing) {
    test::Harness h(test::no_content());
    AdsCall* call = nullptr;
    h.build([&] { call = &engine::create_node("Ads").add_component<AdsCall>(); });
    // Volume and pause are separate settings: 0 silences the listener, yet paused() must still
    // report false.
    call->invoke("HandleAudioListener", 0);
    EXPECT_EQ(engine::AudioListener::volume(), 0);
    EXPECT_FALSE(engine::AudioListener::paused());
    call->invoke("HandleAudioListener", 1);
    EXPECT_EQ(engine::AudioListener::volume(), 1);
}

TEST(AD_IDS, AReloadedSceneRemovesItsCopyAsItWakes) {
    test::Harness h(test::no_content());
    int loads = 0;
    // Registers the builder under the scene's name; the later load by name alone runs it again,
    // which the counter confirms.
    h.load_scene("Ads Scene", [&loads] {
        ++loads;
        engine::create_node("Ad Ids").add_component<AD_IDS>();
    });
    h.frames(2);
    EXPECT_NE(engine::find("Ad Ids"), nullptr);
    EXPECT_TRUE(AD_IDS::once);
    h.load_scene("Ads Scene");
    h.frames(2);
    EXPECT_EQ(loads, 2);
    // Neither copy is left: the first went with its scene, and the second removed itself because
    // the static flag was already set.
    EXPECT_EQ(engine::find("Ad Ids"), nullptr);
}

TEST(DisableControl, ControlsFollowTheNetworkAtTheFirstFrameOnly) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online);
        test::Harness h(test::no_content());
        engine::Device::set_reachability(online ? engine::Reachability::ViaLocalAreaNetwork
                                                : engine::Reachability::NotReachable);
        engine::Node *a = nullptr, *b = nullptr;
        h.build([&] {
            // One control starts on and the other off, so each network state has something to
            // change: online must switch the second on, offline must switch the first off.
            a = &engine::create_node("Share");
            b = &hidden("Rate", nullptr);
            auto& d = engine::create_node("Controls").add_component<DisableControl>();
            d.disableControl = {a, b};
        });
        h.frames(1);
        EXPECT_EQ(a->active_self(), online);
        EXPECT_EQ(b->active_self(), online);
        // Reverses the network after the first frame; a component that kept checking would now
        // flip the controls.
        engine::Device::set_reachability(online ? engine::Reachability::NotReachable
                                                : engine::Reachability::ViaLocalAreaNetwork);
        h.frames(3);
        EXPECT_EQ(a->active_self(), online);
    }
}

TEST(WallClock, TheStoredFormReadsBackAndNothingElseDoes) {
    const std::int64_t t = 1'798'400'000;
    // Writing and reading both use local time, so the same zone has to apply in both directions
    // for the value to return unchanged.
    EXPECT_EQ(engine::WallClock::parse_local(engine::WallClock::format_local(t)), t);
    // The last entry is 19 characters long, just like "2026-12-27 19:03:13", so a check of the
    // length alone would let it through.
    for (const char* bad : {"", "12/27/2026 7:03:13 PM", "2026-12-27T19:03:13", "2026-12-27 19:03",
                            "2026-12-27 19:03:13x", "garbage text here!!"})
        EXPECT_FALSE(engine::WallClock::parse_local(bad).has_value()) << bad;
}

}  // namespace
