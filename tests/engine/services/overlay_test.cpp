/*
 * Runs the ad overlay in a test harness and checks what a player would see and press. The tests
 * create banner and rewarded ads, advance the harness by frames or seconds, then look up the
 * overlay's nodes by path and compare rectangles and texts. Clicks enter as pointer events at a
 * node's screen centre, so they pass through hit testing instead of calling the ad directly. An
 * AdRecorder gathers the events of the ads it watches in one list, which also proves order and
 * absence.
 */
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_system.h"
#include "engine/services/ad_networks.h"
#include "engine/services/ad_overlay.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/services/ad_recorder.h"

namespace {

using engine::AdPosition;
using engine::AdSize;
using engine::Vec2;

using test::no_content;

engine::Node* overlay_node(test::Harness& h, const std::string& path) {
    return h.world().find(std::string(engine::AdOverlay::kRootName) + "/" + path);
}

// A missing node gives a marker with its path, so a failed comparison names the node. A node that
// is found must carry a Text.
std::string text_at(test::Harness& h, const std::string& path) {
    engine::Node* n = overlay_node(h, path);
    return n ? n->get_component<engine::Text>()->text : "<missing " + path + ">";
}

// A press and release of the mouse at `at`, one frame each, as a player's click.
void tap(test::Harness& h, Vec2 at) {
    // Needs a live harness, since the input system is taken from the current one.
    auto* input = engine::InputSystem::current();
    input->push_pointer(engine::kMousePointerId, engine::PointerPhase::Began, at);
    h.frames(1);
    input->push_pointer(engine::kMousePointerId, engine::PointerPhase::Ended, at);
    h.frames(1);
}

// In screen pixels, ready for tap(). A missing node gives a point outside the screen, so the tap
// presses nothing and the expectations after it fail.
Vec2 center_of(test::Harness& h, const std::string& path) {
    engine::Node* n = overlay_node(h, path);
    return n ? n->get_component<engine::UiRect>()->screen_center() : Vec2(-1, -1);
}

TEST(AdOverlay, BannersSitAtTheirPositionsOnTheScreen) {
    // The floats are the expected screen rectangle in pixels, from the top left with y downwards.
    struct Case {
        AdSize size;
        AdPosition position;
        int screen_w, screen_h;
        float x, y, w, h;
    };
    // A bottom banner on 1280 x 800 starts at x (1280 - 320) / 2 = 480 and y 800 - 50 = 750. On
    // 2560 x 1600 the sizes double: 300 x 250 becomes 600 x 500, at 2560 - 600 = 1960 and 1600 -
    // 500 = 1100.
    const Case cases[] = {
        {AdSize::banner(), AdPosition::Top, 1280, 800, 480, 0, 320, 50},
        {AdSize::banner(), AdPosition::Bottom, 1280, 800, 480, 750, 320, 50},
        {AdSize::medium_rectangle(), AdPosition::BottomLeft, 1280, 800, 0, 550, 300, 250},
        {AdSize::medium_rectangle(), AdPosition::TopRight, 1280, 800, 980, 0, 300, 250},
        {AdSize::medium_rectangle(), AdPosition::Center, 1280, 800, 490, 275, 300, 250},
        {AdSize::medium_rectangle(), AdPosition::BottomRight, 2560, 1600, 1960, 1100, 600, 500},
        {AdSize::banner(), AdPosition::TopLeft, 2560, 1600, 0, 0, 640, 100},
        {AdSize::adaptive_full_width(), AdPosition::Bottom, 1280, 800, 0, 740, 1280, 60},
    };
    for (const Case& c : cases) {
        // A new harness for each case, so that its banner is again "Banner 1".
        test::Harness h(no_content());
        engine::Screen::set_size(c.screen_w, c.screen_h);
        auto banner = engine::BannerView::create("unit/banner", c.size, c.position);
        banner->load({});
        h.seconds(1);
        engine::Node* n = overlay_node(h, "Banner 1");
        ASSERT_NE(n, nullptr);
        const auto r = n->get_component<engine::UiRect>()->screen_rect();
        EXPECT_NEAR(r.x, c.x, 0.01f);
        EXPECT_NEAR(r.y, c.y, 0.01f);
        EXPECT_NEAR(r.width, c.w, 0.01f);
        EXPECT_NEAR(r.height, c.h, 0.01f);
    }
}

TEST(AdOverlay, BannerNodesFollowTheirViews) {
    test::Harness h(no_content());
    // The overlay's root does not exist until an ad needs it.
    EXPECT_EQ(h.world().find(engine::AdOverlay::kRootName), nullptr);
    test::AdRecorder r;
    auto banner = engine::BannerView::create("unit/banner", AdSize::banner(), AdPosition::Top);
    r.watch(*banner);
    banner->load({});
    h.seconds(1);
    ASSERT_NE(overlay_node(h, "Banner 1"), nullptr);
    EXPECT_EQ(text_at(h, "Banner 1/Label"), "Ad  320 x 50");

    tap(h, center_of(h, "Banner 1"));
    // Time for the opened ad to close again, which adds the last event.
    h.seconds(2);
    EXPECT_EQ(r.events, (std::vector<std::string>{"loaded", "opening", "leaving", "closed"}));

    banner->hide();
    h.frames(1);
    EXPECT_EQ(overlay_node(h, "Banner 1"), nullptr);  // inactive nodes are not found
    // The overlay survives a scene load.
    h.load_scene("Other", [] {});
    banner->show();
    h.frames(1);
    EXPECT_NE(overlay_node(h, "Banner 1"), nullptr);
    banner->destroy();
    h.frames(2);
    EXPECT_EQ(overlay_node(h, "Banner 1"), nullptr);
}

// The card covers the screen: a press on the banner below reaches nothing; its button skips
// during the countdown and closes after it, and its texts follow the countdown.
TEST(AdOverlay, CardCountsDownAndItsButtonIsPressedOnScreen) {
    test::Harness h(no_content());
    // The card has to stay until its button is tapped, so that "closed" comes from the tap.
    engine::AdNetworks::set_auto_dismiss(false);
    test::AdRecorder r;
    auto banner = engine::BannerView::create("unit/banner", AdSize::banner(), AdPosition::Top);
    auto ad = engine::RewardedAd::create("unit/rewarded");
    r.watch(*banner);
    r.watch(*ad);
    banner->load({});
    ad->load({});
    h.seconds(1);
    ad->show();
    h.frames(1);
    ASSERT_NE(overlay_node(h, "Card"), nullptr);
    EXPECT_EQ(text_at(h, "Card/Panel/Title"), "Rewarded video");
    EXPECT_EQ(text_at(h, "Card/Panel/Countdown"), "Reward in 5");
    EXPECT_EQ(text_at(h, "Card/Panel/Button/Label"), "Skip");
    const Vec2 banner_center = center_of(h, "Banner 1");
    // With the card up, this tap must not add the banner's "opening" and "leaving" to the list
    // checked below, which both ads share.
    tap(h, banner_center);
    h.seconds(3);
    EXPECT_EQ(text_at(h, "Card/Panel/Countdown"), "Reward in 2");
    // 3 + 2.5 seconds pass the countdown of 5, so the same button now closes instead of skipping.
    h.seconds(2.5);
    EXPECT_EQ(text_at(h, "Card/Panel/Countdown"), "Reward earned");
    EXPECT_EQ(text_at(h, "Card/Panel/Button/Label"), "Close");
    tap(h, center_of(h, "Card/Panel/Button"));
    h.frames(1);
    EXPECT_EQ(overlay_node(h, "Card"), nullptr);
    EXPECT_EQ(r.events,
              (std::vector<std::string>{"loaded", "loaded", "opening", "earned", "closed"}));

    // A second card: skipped from its button, it pays nothing.
    test::AdRecorder s;
    // A separate recorder keeps the first ad's events out of this list.
    ad = engine::RewardedAd::create("unit/rewarded");
    s.watch(*ad);
    ad->load({});
    h.seconds(1);
    ad->show();
    h.frames(2);
    tap(h, center_of(h, "Card/Panel/Button"));
    // Longer than the whole countdown, so a reward still pending after the skip would show up as
    // "earned".
    h.seconds(6);
    EXPECT_EQ(s.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

}  // namespace
