/*
 * Builds two kinds of rewarded-video panel from ui_kit pieces and hands each one back switched
 * off, together with the component that runs it. In both, the panel node comes first, then its
 * component, then the widgets: the watch buttons need a component to bind their method names to,
 * and the component's fields take the addresses of widgets as they are made. The caller decides
 * when a panel is shown.
 */
#include "content/scenes/reward_panels.h"

#include <string>

#include "content/hud/race_hud.h"
#include "content/hud/ui_kit.h"
#include "engine/audio/clip_synth.h"
#include "engine/services/services_config.h"
#include "engine/ui/text.h"
#include "game/ads_services/CreditVideoAdd.h"
#include "game/ads_services/RewardedAdsCounter.h"

namespace content {

namespace kit = ui_kit;
using engine::Node;
using engine::Vec4;

namespace {

const Vec4 kShade{0.02f, 0.03f, 0.05f, 0.78f};
const Vec4 kFrame{0.08f, 0.1f, 0.14f, 0.96f};
const Vec4 kGold{0.95f, 0.75f, 0.3f, 1};
const Vec4 kDim{0.75f, 0.78f, 0.85f, 1};

std::string game_id() { return engine::services_config().string("secondary_ads.game_id"); }

// Returns its argument, so a builder can switch a node off in the same expression that returns or
// stores it.
Node& hidden(Node& n) {
    n.set_active(false);
    return n;
}

// The message is placed at half the frame's size, (260, 28) in 520 by 56, which centres it. A new
// frame size needs a new label position.
Node& notice(Node& parent, engine::Vec2 at) {
    Node& n = kit::image(parent, "No Video", at, {520, 56}, kFrame);
    kit::label(n, "Message", "No video available right now.", {260, 28}, {500, 50}, 26);
    return hidden(n);
}

// ClosePanel goes onto the panel node itself before the OK button is made, because the button
// binds to that component.
Node& no_internet(Node& parent) {
    Node& p = kit::backdrop(parent, "No Internet", kShade);
    auto& close = p.add_component<ClosePanel>();
    kit::image(p, "Frame", {640, 400}, {560, 260}, kFrame);
    kit::label(p, "Message", "No internet connection.", {640, 360}, {520, 60}, 30);
    kit::button(p, "OK", "OK", {640, 450}, {200, 64}, close, "Close");
    return hidden(p);
}

}  // namespace

namespace {

// Shared by both public builders. `closer` may be null, and then `closeMethod` is not read.
FreeCashPanel free_cash_panel(Node& parent, engine::Component* closer, const char* closeMethod) {
    Node& panel = kit::backdrop(parent, "Free Cash Panel", kShade);
    kit::image(panel, "Frame", {640, 400}, {760, 460}, kFrame);
    kit::label(panel, "Title", "FREE REWARDS", {640, 230}, {600, 60}, 44, kGold);
    auto& credit = panel.add_component<CreditVideoAdd>();
    credit.secondaryID = game_id();
    credit.Click = engine::clip_synth::click("Reward Click");
    // The cooldown check runs from the panel's first frame, so a countdown started on another
    // screen or in an earlier run goes on here.
    credit.timerRun = true;

    kit::label(panel, "Coins Text", "Watch a video: 250 coins", {460, 320}, {360, 40}, 24);
    Node& coins = kit::button(panel, "Watch Coins Video", "WATCH", {460, 400}, {220, 64}, credit,
                              "FiveStarButton");
    credit.spin = &kit::image(coins, "Spin", {200, 10}, {24, 24}, kGold);
    // The countdown text hangs under a node of its own, so switching that node off hides the text
    // and leaves the button alone.
    Node& timer = kit::layer(panel, "Timer");
    credit.Timer = &timer;
    credit.RTime = kit::label(timer, "RTime", "Free", {460, 470}, {220, 40}, 28, kGold)
                       .get_component<engine::Text>();
    kit::label(panel, "Diamonds Text", "Watch a video: 100 diamonds", {820, 320}, {360, 40}, 24);
    kit::button(panel, "Watch Diamonds Video", "WATCH", {820, 400}, {220, 64}, credit,
                "watchDiamondAd");
    credit.AdnotAvailable = &notice(panel, {640, 540});
    // With no outside closer the panel closes itself. Both the component and the method name are
    // replaced here, before the Close button dereferences `closer`.
    if (!closer) {
        closer = &panel.add_component<ClosePanel>();
        closeMethod = "Close";
    }
    kit::button(panel, "Close Free Cash", "CLOSE", {640, 580}, {200, 56}, *closer, closeMethod);
    return {&hidden(panel), &credit};
}

}  // namespace

FreeCashPanel build_free_cash_panel(Node& parent, engine::Component& closer,
                                    const char* closeMethod) {
    return free_cash_panel(parent, &closer, closeMethod);
}

FreeCashPanel build_free_cash_panel(Node& parent) {
    return free_cash_panel(parent, nullptr, nullptr);
}

namespace {

template <class Counter>
Counter& counter_on(Node& n) {
    return n.add_component<Counter>();
}

}  // namespace

CarVideoPanel build_car_video_panel(Node& parent, int car) {
    const std::string name = "Car " + std::to_string(car) + " Video Offer";
    // Beside the car, clear of the carousel's arrows and the price card.
    Node& panel = kit::layer(parent, name);
    // The two counters are different types, so both branches are cast to their shared base. Car 5
    // gets RewardedAdsCounter12 and any other number gets RewardedAdsCounter.
    AdsCounterPanel& c =
        car == 5 ? static_cast<AdsCounterPanel&>(counter_on<RewardedAdsCounter12>(panel))
                 : static_cast<AdsCounterPanel&>(counter_on<RewardedAdsCounter>(panel));
    c.secondaryID = game_id();
    c.RewardPannel = &panel;
    c.RewardPannelImage = &kit::image(panel, "Offer Frame", {990, 540}, {320, 200}, kFrame);
    c.FreeCash =
        &kit::label(panel, "Offer Text", "Watch videos to unlock", {990, 480}, {300, 40}, 24, kDim);
    // One label fills two fields: its node goes to Counter and the Text on that node to
    // Show_Watch_Ads, so Counter must be set first.
    c.Counter = &kit::label(panel, "Counter", "0/5", {990, 525}, {200, 40}, 30, kGold);
    c.Show_Watch_Ads = c.Counter->get_component<engine::Text>();
    c.Button = &kit::button(panel, "Watch Car Video", "WATCH", {990, 590}, {220, 60}, c, "ShowAd");
    c.AdNotAvailable = &notice(panel, {640, 700});
    c.InternetAvaliability = &no_internet(panel);
    // This downcast holds only because the same `car == 5` test picked the type above; change both
    // tests together. FreeCash must already be set.
    if (car == 5) static_cast<RewardedAdsCounter12&>(c).Text_ = c.FreeCash;
    return {&hidden(panel), &c};
}

}  // namespace content
