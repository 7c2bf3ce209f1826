/*
 * Builds the garage's whole interface on one canvas and stores links to its nodes in the garage
 * controller, whose methods the buttons call by name. The car-select view comes first, then the
 * side panels, the top bar, the black transition cover and the dialogs. Later steps read links
 * that earlier ones stored, and a few links are filled in at the very end, when both sides exist.
 * The small builders in garage_ui are shared with the shop panels. Dialogs and side panels start
 * hidden and wait to be switched on.
 */
#include "content/scenes/garage_ui.h"

#include "content/cars/car_models.h"
#include "content/hud/sprites.h"
#include "content/hud/ui_kit.h"
#include "content/scenes/reward_panels.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animation_player.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/ads_services/RewardedAdsCounter.h"
#include "game/common/Tags.h"
#include "game/common/Templates.h"
#include "game/garage/AnimateWheel.h"
#include "game/garage/BuyColorByAd.h"
#include "game/garage/GarageCode.h"
#include "game/garage/Garage_Car_Wheels.h"
#include "game/garage/ModificationSavedKeys.h"

namespace content {

using engine::Node;
using engine::Vec2;
using engine::Vec4;
using namespace garage_ui;

namespace garage_ui {

Node& card(Node& parent, const std::string& name, Vec2 center, Vec2 size, const Vec4& color) {
    Node& n = ui_kit::image(parent, name, center, size, color);
    // A card is decoration: with the raycast on it would catch taps meant for the button it lies
    // on. This also means that a card can't be pressed itself.
    n.get_component<engine::Image>()->raycast_target = false;
    return n;
}

Node& button(Node& parent, const std::string& name, const std::string& text, Vec2 center, Vec2 size,
             engine::Component& target, const char* method, const Vec4& color) {
    Node& n = ui_kit::button(parent, name, text, center, size, target, method);
    // ui_kit::button takes no colour, so it is replaced once the button exists.
    n.get_component<engine::Image>()->color = color;
    return n;
}

Node& dialog(Node& parent, const std::string& name, const std::string& title,
             const std::string& body) {
    // The backdrop is the root, so switching one node shows or hides the dim, the card and the
    // buttons together. Positions inside are canvas units; the card spans y 250 to 550, and
    // callers place their buttons near y 490.
    Node& root = ui_kit::backdrop(parent, name, {0, 0, 0, 0.55f});
    card(root, "Card", {640, 400}, {560, 300}, {0.1f, 0.11f, 0.14f, 0.97f});
    card(root, "Card Stripe", {640, 262}, {560, 24}, kAccent);
    ui_kit::label(root, "Title", title, {640, 320}, {520, 50}, 34, kGold);
    ui_kit::label(root, "Body", body, {640, 385}, {520, 60}, 22, {0.9f, 0.9f, 0.92f, 1});
    root.set_active(false);
    return root;
}

}  // namespace garage_ui

namespace {

// Looks on the node first and then below it, so it serves both labels, which carry the text
// themselves, and nodes that keep it in a child.
engine::Text* text_of(Node& n) {
    if (auto* t = n.get_component<engine::Text>()) return t;
    return n.get_component_in_children<engine::Text>(true);
}

// Slides a bar by `offset` canvas units and back: "<out>" hides it, "<in>" brings it back.
void slide_clips(Node& bar, const char* out, const char* in, Vec2 offset) {
    engine::Ref<engine::UiRect> rect = bar.get_component<engine::UiRect>();
    // The resting place is read here, once, so the bar must already be placed when this is called;
    // moving it later would make the clips jump back to the old spot.
    const Vec2 home = rect->anchored_position;
    // One pose serves both clips: t = 0 is home and t = 1 is the full offset. The out clip runs
    // from 0 to 1 and the in clip from 1 to 0.
    auto pose = [rect, home, offset](float t) {
        if (rect) rect->anchored_position = home + offset * t;
    };
    auto& anim = bar.add_component<engine::AnimationPlayer>();
    // Without this the bar could start sliding as soon as it is switched on, instead of resting at
    // home.
    anim.play_on_switch_on = false;
    // Runs on unscaled time, so the bars still slide when game time is slowed or stopped.
    anim.unscaled_time = true;
    auto away = std::make_shared<engine::AnimationClip>(out);
    away->value(pose).key(0, 0.0f).key(0.3f, 1.0f);
    auto back = std::make_shared<engine::AnimationClip>(in);
    back->value(pose).key(0, 1.0f).key(0.3f, 0.0f);
    anim.add_clip(away);
    anim.add_clip(back);
}

Node& coin(Node& parent, const std::string& name, Vec2 center, float size) {
    Node& c = card(parent, name, center, {size, size}, kGold);
    c.get_component<engine::Image>()->sprite = sprites::disc();
    return c;
}

void top_bar(Node& canvas, GarageCode& g) {
    Node& top = engine::create_node("Top", &canvas);
    top.add_component<engine::UiRect>().place({0, 0}, {640, 45}, {1280, 90});
    card(top, "Top Shade", {640, 45}, {1300, 96}, kPanel);
    ui_kit::label(top, "Title", "GARAGE", {640, 45}, {400, 60}, 40, kGold);
    Node& score = ui_kit::label(top, "Score", "0", {880, 45}, {200, 40}, 24);
    g.Check_Score = text_of(score);
    ui_kit::label(top, "Score Caption", "SCORE", {800, 45}, {120, 40}, 18, {0.7f, 0.7f, 0.75f, 1});
    card(top, "Coin Pill", {1070, 45}, {200, 52}, {0, 0, 0, 0.5f});
    coin(top, "Coin Icon", {995, 45}, 34);
    Node& coins = ui_kit::label(top, "Coins", "0", {1080, 45}, {140, 40}, 28, kGold);
    g.Check_Coins = text_of(coins);
    button(top, "Free Coins", "+", {1215, 45}, {56, 52}, g, "Free_Cash", kGo);
    // This button and "Back Panel" below share one spot but call different methods: this one
    // leaves for the main menu, the other goes back from a panel. Only this one starts on.
    g.BackBtntoMainmenu =
        &button(top, "Back", "< MENU", {95, 45}, {150, 56}, g, "Back_MainMenu", kPlain);
    Node& back =
        button(top, "Back Panel", "< BACK", {95, 45}, {150, 56}, g, "BackBtnCallBack", kPlain);
    back.set_active(false);
    g.BackBtn = &back;
    // The shade reaches down to y = 45 + 48 = 93, so 110 units up takes the whole bar off the
    // screen.
    slide_clips(top, "TopU", "TopD", {0, -110});
    g.Top = &top;
}

std::string stat_line(const char* what, int value, const char* unit) {
    return std::string(what) + "  " + std::to_string(value) + unit;
}

void stat_cards(Node& view, GarageCode& g) {
    Node& stats = engine::create_node("Car Stats", &view);
    stats.add_component<engine::UiRect>().place({0, 0}, {190, 300}, {320, 300});
    card(stats, "Stats Shade", {160, 150}, {320, 300}, kPanel);
    card(stats, "Stats Stripe", {160, 10}, {250, 6}, kAccent);
    for (int n = 1; n <= templates::CarCount; ++n) {
        const CarModel& m = car_model(n);
        Node& c = ui_kit::layer(stats, "Stats Car " + std::to_string(n));
        ui_kit::label(c, "Name", m.title, {160, 45}, {300, 44}, 30, kGold);
        ui_kit::label(c, "Number", "CAR " + std::to_string(n), {160, 85}, {300, 26}, 18,
                      {0.65f, 0.65f, 0.7f, 1});
        // The casts drop the fraction: a top speed of 212.7 would read 212 km/h.
        const std::string lines[4] = {stat_line("TOP SPEED", static_cast<int>(m.maxspeed), " km/h"),
                                      stat_line("WEIGHT", static_cast<int>(m.mass), " kg"),
                                      stat_line("TORQUE", static_cast<int>(m.engineTorque), " Nm"),
                                      stat_line("GEARS", m.totalGears, "")};
        // Four lines, 38 units apart, at y 135, 173, 211 and 249 on the 300 high card.
        for (int i = 0; i < 4; ++i)
            ui_kit::label(c, "Line " + std::to_string(i + 1), lines[i],
                          {160, 135 + 38 * static_cast<float>(i)}, {300, 32}, 22);
        // Every card starts hidden, car 1's too, so no figures show until one is switched on. Car
        // n's card is entry n - 1 of the list.
        c.set_active(false);
        g.Cars_Specification.emplace_back(&c);
    }
    // The block spans x 30 to 350; moved 380 to the left it ends at -30, just off the screen.
    slide_clips(stats, "CarSpecB", "CarSpecF", {-380, 0});
    g.CarSpec = &stats;
}

// A "NEW" badge on the rims button that pulses while some car has no rim chosen.
void rim_hint(Node& rims_button, Node& bar) {
    Node& badge = card(rims_button, "New Rims", {165, 8}, {64, 28}, {0.9f, 0.2f, 0.15f, 1});
    ui_kit::label(badge, "Text", "NEW", {32, 14}, {60, 26}, 16);
    engine::Ref<engine::UiRect> rect = badge.get_component<engine::UiRect>();
    auto& anim = badge.add_component<engine::AnimationPlayer>();
    anim.unscaled_time = true;
    // The player starts disabled and the badge hidden, so both must be switched on before anything
    // pulses.
    anim.set_enabled(false);
    // Ping-pong plays the half second forwards and then backwards, so the badge grows to 1.15 and
    // shrinks again once a second.
    auto pulse = std::make_shared<engine::AnimationClip>("Pulse", engine::AnimationWrap::PingPong);
    pulse
        ->value([rect](float t) {
            if (rect) rect->scale = Vec2(1 + 0.15f * t);
        })
        .key(0, 0.0f)
        .key(0.5f, 1.0f);
    anim.add_clip(pulse);
    badge.set_active(false);
    // The component sits on the bar, not on the badge: the badge starts switched off, and the bar
    // is there to turn it on.
    bar.add_component<AnimateWheel>().animation_wheel = &badge;
}

void bottom_bar(Node& view, GarageCode& g) {
    Node& bottom = engine::create_node("Bottom", &view);
    bottom.add_component<engine::UiRect>().place({0, 0}, {640, 745}, {1280, 110});
    card(bottom, "Bottom Shade", {640, 55}, {1300, 110}, kPanel);
    button(bottom, "Paint", "PAINT", {120, 55}, {180, 66}, g, "Paint", kPlain);
    Node& rims_button = button(bottom, "Rims", "RIMS", {320, 55}, {180, 66}, g, "Wheels", kPlain);
    rim_hint(rims_button, bottom);
    button(bottom, "Tuning", "TUNING", {520, 55}, {180, 66}, g, "Modification", kPlain);

    // Shares its place with the select button below; it starts hidden, and only one of the two
    // should show for a car.
    Node& buy = button(bottom, "Buy", "", {1020, 55}, {230, 70}, g, "Buy", kAccent);
    Node& price =
        ui_kit::label(buy, "Price", "0", {140, 35}, {140, 40}, 28, {0.1f, 0.08f, 0.05f, 1});
    // The price is shown twice, here on the button and on the card above it through Car_Coins, so
    // a change of price has to reach both texts.
    g.Buy_Button_Text = text_of(price);
    ui_kit::label(buy, "Buy Caption", "BUY", {50, 35}, {80, 40}, 26, {0.1f, 0.08f, 0.05f, 1});
    // The price card above the buy button, hidden with it.
    card(buy, "Price Card", {115, -40}, {230, 44}, kPanel);
    coin(buy, "Price Coin", {40, -40}, 26);
    Node& card_price = ui_kit::label(buy, "Card Price", "0", {125, -40}, {160, 40}, 24, kGold);
    g.Car_Coins = text_of(card_price);
    text_of(buy)->text = "";
    buy.set_active(false);
    g.BuyButton = &buy;

    g.selectBtn = &button(bottom, "Select", "SELECT  >", {1020, 55}, {230, 70}, g, "Next", kGo);

    // The video offers sit in the car-select view, so a sub-panel hides them with it; the
    // car-2 offer hides the buy button once its videos unlock the car.
    const CarVideoPanel car2 = build_car_video_panel(view, 2);
    car2.counter->BuyCar2 = &buy;
    g.RewardedAds = car2.panel;
    // Only the panel is linked for car 5; its counter gets no buy button, unlike car 2's.
    g.RewardedAds12 = build_car_video_panel(view, 5).panel;
    slide_clips(bottom, "BottomAnimD", "BottomAnimU", {0, 130});
    g.Bottom = &bottom;
}

void car_select_view(Node& canvas, GarageCode& g) {
    Node& view = ui_kit::layer(canvas, "Car Select");
    // Builds one arrow button. Both sides use the same sprite, and the left one is mirrored with
    // an x scale of -1.
    auto arrow = [&](const char* name, const char* method, float x, bool left) {
        Node& b = button(view, name, "", {x, 540}, {90, 110}, g, method, {0, 0, 0, 0.45f});
        Node& a = card(b, "Arrow", {45, 55}, {48, 64}, kGold);
        a.get_component<engine::Image>()->sprite = sprites::arrow();
        if (left) a.get_component<engine::UiRect>()->scale = Vec2(-1, 1);
    };
    arrow("Car Left", "Car_Left", 70, true);
    arrow("Car Right", "Car_Right", 1210, false);
    stat_cards(view, g);
    bottom_bar(view, g);
    // One link to the whole view, so a single switch hides the arrows, the stat cards and the
    // bottom bar. The drag hint is later added under it too.
    g.HideSpacPanel = &view;
}

void overlays(Node& canvas, GarageCode& g) {
    Node& buy =
        dialog(canvas, "Buy Car Panel", "BUY THIS CAR?", "The price is taken from your coins.");
    button(buy, "Yes Buy", "BUY", {540, 490}, {170, 64}, g, "CarPurchased", kGo);
    button(buy, "No Buy", "NO", {740, 490}, {170, 64}, g, "PurchasedCash_Close", kPlain);
    g.PurchasedCarPannel = &buy;

    Node& first =
        dialog(canvas, "Purchase First Panel", "NOT YOURS YET", "Buy this car before you race it.");
    button(first, "OK First", "OK", {640, 490}, {170, 64}, g, "PurchaseCarFirstClose", kPlain);
    g.PurchaseCarFirst = &first;

    // Two similar links: FreeCash is this "not enough coins" dialog, FreeCash_Pannel is the panel
    // that offers free coins. The dialog's first button calls the same method as the "+" in the
    // top bar.
    Node& cash = dialog(canvas, "Not Enough Coins Panel", "NOT ENOUGH COINS",
                        "Win races to earn more coins.");
    button(cash, "Get Coins", "GET COINS", {540, 490}, {190, 64}, g, "Free_Cash", kGo);
    button(cash, "Close Coins", "CLOSE", {750, 490}, {170, 64}, g, "FreeCash_Close", kPlain);
    g.FreeCash = &cash;

    // The garage has no operation that closes the free-coins panel: it closes itself.
    g.FreeCash_Pannel = build_free_cash_panel(canvas).panel;

    Node& net = dialog(canvas, "No Internet Panel", "NO INTERNET",
                       "Connect to the internet and try again.");
    button(net, "OK Internet", "OK", {640, 490}, {170, 64}, g, "Internet_Avaliability", kPlain);
    g.InternetAvaliability = &net;

    Node& soon =
        dialog(canvas, "Coming Soon Panel", "COMING SOON", "Upgrades arrive in a later update.");
    button(soon, "OK Soon", "OK", {640, 490}, {170, 64}, g, "CloseCommingSoonPannel", kPlain);
    g.CommingSoonPannel = &soon;

    Node& error = dialog(canvas, "Error Panel", "SOMETHING WENT WRONG", "Please try again.");
    button(error, "OK Error", "OK", {640, 490}, {170, 64}, g, "ErrorMessageClose", kPlain);
    g.ErrorMessagePannel = &error;

    Node& bonus = dialog(canvas, "Bonus Car Panel", "BONUS CAR", "A new car for your garage!");
    Node& image = card(bonus, "Bonus Car Image", {640, 440}, {200, 60}, Vec4(1));
    // The controller gets the image component, not the node, so that it can change the picture.
    // The white tint leaves a sprite's own colours as they are.
    g.carImage = image.get_component<engine::Image>();
    button(bonus, "Get Bonus Car", "GET IT", {540, 500}, {170, 60}, g, "getBonusCar", kGo);
    button(bonus, "Cancel Bonus Car", "LATER", {740, 500}, {170, 60}, g, "cancelBonusCar", kPlain);
    g.bonusCar = &bonus;
}

}  // namespace

void build_garage_ui(GarageCode& g, Garage_Car_Wheels& shop) {
    Node& canvas = ui_kit::canvas("Garage Canvas", 0);
    canvas.set_tag(tags::UICanvas);
    g.Canvas = &canvas;
    // Has to come first: it sets HideSpacPanel, which is dereferenced for the hint just below.
    car_select_view(canvas, g);
    // The drag hint belongs to the orbit, so it goes with the car-select view.
    Node& hint = ui_kit::label(*g.HideSpacPanel, "Drag Hint", "DRAG TO LOOK AROUND", {640, 640},
                               {500, 30}, 18, {0.85f, 0.85f, 0.9f, 0.7f});
    g.insideGui = &hint;
    Node& paint = build_paint_panel(canvas, g);
    // The caller hides this panel, while the rim and tuning builders hide theirs themselves.
    paint.set_active(false);
    g.Paint_Pannel = &paint;
    g.Wheels_Pannel = &build_rim_panel(canvas, g, shop);
    g.Modification_Pannel = &build_tuning_panel(canvas, g);
    top_bar(canvas, g);
    Node& cover = ui_kit::backdrop(canvas, "Transition Cover", {0, 0, 0, 1});
    cover.set_active(false);
    g.BW_Pannel = &cover;
    overlays(canvas, g);
    // The paint panel was built before the no-internet dialog existed, so its link is made only
    // now. Without an ad panel or its component the step is skipped.
    if (Node* ad = g.colorAdPanel.get())
        if (auto* video = ad->get_component<BuyColorByAd>())
            video->InternetAvaliability = g.InternetAvaliability;
    // The rim shop's FreeCash is the free-coins panel, not the controller's dialog of the same
    // name.
    shop.FreeCash = g.FreeCash_Pannel;
    // Replaces the link that build_tuning_panel took before overlays had set the free-coins panel.
    if (Node* tuning = g.Modification_Pannel.get())
        if (auto* keys = tuning->get_component<ModificationSavedKeys>())
            keys->FreeCash = g.FreeCash_Pannel;
}

}  // namespace content
