// The rewarded-video panels as a player meets them: clicks on the free-coins panel and on the
// car-2 offer, with the stand-in network finishing every video.

#include "content/scenes/reward_panels.h"

#include <gtest/gtest.h>

#include <string>

#include "content/hud/race_hud.h"
#include "content/hud/ui_kit.h"
#include "engine/device/device.h"
#include "engine/device/wall_clock.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/services/ad_networks.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/common/SavedKeys.h"
#include "tests/support/harness.h"

namespace {

using engine::Input;

// Taps through the rewarded-video panels and checks the coins, countdown and car unlock that
// follow. The fixture first sets up the ad network, with one-second videos that dismiss themselves
// and a reachable connection. A test then builds its panel on a canvas of its own, shows it, taps
// a button and lets simulated time run past the video before reading the prefs.
struct Screen {
    test::Harness h;
    engine::Node* canvas = nullptr;
    Screen() {
        engine::FullscreenTiming timing;
        timing.rewarded_seconds = 1;
        engine::AdNetworks::set_timing(timing);
        engine::AdNetworks::set_auto_dismiss(true);
        engine::Device::set_reachability(engine::Reachability::ViaLocalAreaNetwork);
    }
    void click(engine::Node& n) {
        const engine::Vec2 at = n.get_component<engine::UiRect>()->screen_center();
        Input::inject_pointer(1, engine::PointerPhase::Began, at);
        h.frames(1);
        Input::inject_pointer(1, engine::PointerPhase::Ended, at);
        h.frames(2);
    }
};

TEST(RewardPanels, FreeCoinsClickPaysAndCloseRunsTheScreensOwnClose) {
    Screen s;
    content::FreeCashPanel p;
    s.h.build([&] {
        s.canvas = &content::ui_kit::canvas("Menu Canvas", 5);
        // The closer sits on the canvas itself, so the panel's close button is expected to switch
        // off the whole canvas.
        auto& closer = s.canvas->add_component<content::ClosePanel>();
        p = content::build_free_cash_panel(*s.canvas, closer, "Close");
    });
    p.panel->set_active(true);
    s.h.seconds(1);
    s.click(*p.panel->find_child("Watch Coins Video"));
    s.h.seconds(3);
    EXPECT_EQ(s.h.pref_int(keys::Coins), 250);
    // Only the minutes are compared, as the seconds left depend on how much time has passed since
    // the payment.
    EXPECT_EQ(p.panel->find_child("Timer/RTime")->get_component<engine::Text>()->text.substr(0, 2),
              "0:");
    s.click(*p.panel->find_child("Close Free Cash"));
    EXPECT_FALSE(s.canvas->active_self());
}

// A coins video finished on another screen 10 s ago: this screen's panel counts down the rest,
// and its coins button waits for it.
TEST(RewardPanels, ACountdownStartedOnAnotherScreenGoesOn) {
    Screen s;
    // Stored before the panel is built, as local time text ten seconds in the past. With a wait of
    // 30 seconds, 20 are left to show.
    engine::Prefs::set_string(keys::HE,
                              engine::WallClock::format_local(engine::WallClock::now() - 10));
    content::FreeCashPanel p;
    s.h.build([&] {
        s.canvas = &content::ui_kit::canvas("Level Canvas", 5);
        auto& closer = s.canvas->add_component<content::ClosePanel>();
        p = content::build_free_cash_panel(*s.canvas, closer, "Close");
    });
    p.panel->set_active(true);
    s.h.frames(2);
    // The phone's clock may have passed a whole second since the time was stored.
    const std::string shown =
        p.panel->find_child("Timer/RTime")->get_component<engine::Text>()->text;
    EXPECT_TRUE(shown == "0:20" || shown == "0:19") << shown;
    s.click(*p.panel->find_child("Watch Coins Video"));
    s.h.seconds(3);
    // Three seconds would have been enough for a one-second video to pay, so zero coins means the
    // tap was refused during the countdown.
    EXPECT_EQ(s.h.pref_int(keys::Coins), 0);
}

TEST(RewardPanels, FiveWatchedVideosOnTheOfferUnlockCarTwo) {
    Screen s;
    content::CarVideoPanel p;
    s.h.build([&] {
        s.canvas = &content::ui_kit::canvas("Garage Canvas", 5);
        p = content::build_car_video_panel(*s.canvas, 2);
    });
    p.panel->set_active(true);
    s.h.seconds(1);
    engine::Text* counter = p.panel->find_child("Counter")->get_component<engine::Text>();
    for (int video = 1; video <= 5; ++video) {
        s.click(*p.panel->find_child("Watch Car Video"));
        // Leaves room for the one-second video to end and close before the next tap.
        s.h.seconds(2.5);
        // The counter reads 1/5 to 4/5 for the first four videos. The fifth completes the offer
        // and hides the panel, so its text is not checked.
        if (video < 5) {
            EXPECT_EQ(counter->text, std::to_string(video) + "/5");
        }
    }
    EXPECT_EQ(s.h.pref_int(keys::UnLock_Car2), 1);
    EXPECT_FALSE(p.panel->active_self());
}

}  // namespace
