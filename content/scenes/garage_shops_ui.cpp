/*
 * Builds the garage's two shop panels, one for rims and one for tuning, each with a layer per car
 * of which car 1's shows first. The builders create the nodes and hand links to them to the
 * controller, the rim shop, the saved-keys component and a tuning component per car; taps and
 * slider moves then call back into those objects through methods bound by name. Both panels are
 * returned hidden. The tuning panel works on the showroom cars, so the controller's car list must
 * be filled before it is built.
 */
#include <string>

#include "content/cars/car_models.h"
#include "content/hud/sprites.h"
#include "content/hud/ui_kit.h"
#include "content/scenes/car_dressing.h"
#include "content/scenes/garage_ui.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animation_player.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/common/Templates.h"
#include "game/garage/GarageCarModification.h"
#include "game/garage/GarageCode.h"
#include "game/garage/Garage_Car_Wheels.h"
#include "game/garage/ModificationSavedKeys.h"
#include "game/garage/RimPrices.h"

namespace content {

using engine::Node;
using engine::Vec2;
using engine::Vec4;
using namespace garage_ui;

namespace {

// Horizontal centre of what is placed straight on a side card: the 410 wide shade spans 850 to
// 1260. Children of a button or a smaller card use that parent's own coordinates instead.
constexpr float kX = 1055;

engine::Text* text_of(Node& n) { return n.get_component_in_children<engine::Text>(true); }

Node& side_card(Node& canvas, const char* name, const char* title) {
    Node& panel = ui_kit::layer(canvas, name);
    card(panel, "Shade", {kX, 395}, {410, 560}, kPanel);
    card(panel, "Stripe", {kX, 130}, {330, 6}, kAccent);
    ui_kit::label(panel, "Title", title, {kX, 160}, {380, 50}, 34, kGold);
    return panel;
}

// ---- Rims ----------------------------------------------------------------------------------

Node& rim_button(Node& parent, Garage_Car_Wheels& shop, int car, int k, Vec2 at) {
    Node& b =
        ui_kit::image(parent, "Rim " + std::to_string(k), at, {66, 66}, {0.16f, 0.17f, 0.2f, 1});
    // The click passes no argument, so both the car and the rim number go into choosing the
    // handler name.
    b.add_component<engine::Button>().on_click.add_binding(&shop, rims::select_handler(car, k));
    // Rims count from 1 and colours from 0, so rim 1 takes colour 0. The disc is a card, which
    // ignores touches, so a tap on it still reaches the button.
    Node& disc = card(b, "Rim Colour", {33, 33}, {48, 48}, rim_colour(k - 1));
    disc.get_component<engine::Image>()->sprite = sprites::ring();
    ui_kit::label(b, "Number", std::to_string(k), {33, 33}, {40, 30}, 20);
    return b;
}

// Covers a rim with a stretched overlay that has its own button. While the overlay is on, a tap
// goes to the preview handler instead of the rim's select handler; switching it off uncovers the
// rim.
void rim_lock(Node& rim, Garage_Car_Wheels& shop, int car, int k) {
    Node& lock = engine::create_node("Rim Lock " + std::to_string(k), &rim);
    lock.add_component<engine::UiRect>().stretch();
    auto& img = lock.add_component<engine::Image>();
    img.sprite = sprites::pad();
    img.color = Vec4(0, 0, 0, 0.6f);
    lock.add_component<engine::Button>().on_click.add_binding(&shop, rims::preview_handler(car, k));
    ui_kit::label(lock, "Price", rims::price_text(k), {33, 46}, {66, 22}, 15, kGold);
    // overlay_list counts from 1. The reference matters: the resize below has to change the shop's
    // own list, not a copy.
    auto& list = shop.CarWheels_Lock[static_cast<std::size_t>(rims::overlay_list(car) - 1)];
    // Rim 1 has no lock, so rim k sits in slot k - 2: rim 2 in slot 0, rim 10 in slot 8. Nine
    // slots are enough up to rim 10; more rims need a larger size here.
    if (list.size() < 9) list.resize(9);
    list[static_cast<std::size_t>(k - 2)] = &lock;
}

Node& rim_grid(Node& parent, Garage_Car_Wheels& shop, int car) {
    Node& grid = ui_kit::layer(parent, "Rims Car " + std::to_string(car));
    ui_kit::label(grid, "Car", car_model(car).title, {kX, 205}, {380, 36}, 24);
    for (int k = 1; k <= rims::kRims; ++k) {
        // Five rims to a row. Rim 7 gives column 1 and row 1, so its centre is x = 1055 - 76 = 979
        // and y = 265 + 82 = 347.
        const int col = (k - 1) % 5, row = (k - 1) / 5;
        Node& b = rim_button(
            grid, shop, car, k,
            {kX + (static_cast<float>(col) - 2) * 76, 265 + static_cast<float>(row) * 82});
        if (k >= 2) rim_lock(b, shop, car, k);
    }
    // The grids of all cars lie on the same spot, so just one should be on at a time.
    grid.set_active(car == 1);
    return grid;
}

void rim_buy(Node& panel, GarageCode& g, Garage_Car_Wheels& shop) {
    // The badge and the hint below share one spot; the badge starts hidden so that they don't
    // overlap.
    Node& badge = card(panel, "Locked Rim Badge", {kX, 435}, {380, 40}, {0, 0, 0, 0.5f});
    ui_kit::label(badge, "Text", "LOCKED RIM", {120, 20}, {220, 36}, 20);
    badge.set_active(false);
    shop.lockBtn = &badge;
    Node& hint = ui_kit::label(panel, "Rim Hint", "TAP A RIM TO FIT IT", {kX, 435}, {380, 36}, 20,
                               {0.8f, 0.8f, 0.85f, 1});
    shop.selectBtn = &hint;

    Node& buy = card(panel, "Buy Rim Panel", {kX, 530}, {380, 130}, {0.12f, 0.13f, 0.17f, 1});
    shop.Text_To_Purchase =
        &ui_kit::label(buy, "Price Prompt", "BUY THIS RIM FOR", {150, 26}, {280, 30}, 20);
    // Lies across the same row as the price prompt, the coin and the price, hence hidden at the
    // start.
    Node& video = ui_kit::label(buy, "Video Prompt", "SHORT OF COINS? A VIDEO UNLOCKS IT",
                                {190, 26}, {370, 30}, 17, {0.7f, 0.85f, 1, 1});
    video.set_active(false);
    shop.Watch_RewardedAd = &video;
    Node& coin = card(buy, "Coin", {300, 26}, {24, 24}, kGold);
    coin.get_component<engine::Image>()->sprite = sprites::disc();
    shop.Cash_Prices = text_of(ui_kit::label(buy, "Price", "1000", {345, 26}, {70, 30}, 22, kGold));
    button(buy, "Buy Rim", "BUY", {100, 88}, {150, 48}, shop, "Buy_Wheel_Button", kGo);
    button(buy, "Back Rim", "NO", {280, 88}, {150, 48}, g, "BackBtnCallBack", kPlain);
    // The negative y puts the notice above the buy panel: the panel's top edge is at 530 - 65 =
    // 465, so the notice is centred at 445. As a child it still disappears with the panel.
    Node& notice =
        ui_kit::label(buy, "No Video", "NO VIDEO RIGHT NOW", {190, -20}, {360, 30}, 20, kGold);
    notice.set_active(false);
    shop.AdNotAvailable = &notice;
    buy.set_active(false);
    // Both objects need this link, because BUY calls the rim shop while NO calls the garage
    // controller.
    shop.Buy_Wheel = &buy;
    g.BuyWheelPannel = &buy;

    Node& race = button(panel, "Race Rims", "RACE  >", {kX, 648}, {220, 52}, g, "Next", kGo);
    shop.nextBtn = &race;
}

// ---- Tuning --------------------------------------------------------------------------------

// A 0..1 slider with a tick at the middle of each level's band ("<name> Level N"); a tap on a
// tick moves the slider there.
engine::Slider& level_slider(Node& parent, const std::string& name, float y) {
    Node& track = ui_kit::image(parent, name, {kX, y}, {340, 18}, {0.25f, 0.27f, 0.32f, 1});
    for (int level = 1; level <= 10; ++level) {
        // Level 3 gives 0.35, and its tick stands at 340 * 0.35 = 119 along the track. The ends
        // are set by hand: the formula would put level 1 at 0.15 and level 10 at 1.05, past the
        // end of the track.
        const float v = level == 1    ? 0.1f
                        : level == 10 ? 1.0f
                                      : 0.1f * static_cast<float>(level) + 0.05f;
        Node& tick = ui_kit::image(track, name + " Level " + std::to_string(level), {340 * v, 9},
                                   {10, 26}, {1, 1, 1, 0.35f});
        // The slider is added to the track only after this loop, so the listener looks it up at
        // the tap. It holds a Ref and checks it, so a tap does nothing if the track can't be
        // reached.
        tick.add_component<engine::Button>().on_click.add_listener(
            [ref = engine::Ref<Node>(&track), v] {
                if (Node* t = ref.get())
                    if (auto* slider = t->get_component<engine::Slider>()) slider->set_value(v);
            });
    }
    Node& area = ui_kit::layer(track, "Fill Area");
    Node& fill = ui_kit::image(area, "Fill", {0, 0}, {0, 0}, kAccent);
    auto* fill_rect = fill.get_component<engine::UiRect>();
    // With no size_delta the anchors alone set the bar's size: the full height of the track and,
    // to begin with, no width.
    fill_rect->anchor_min = {0, 0};
    fill_rect->anchor_max = {0, 1};
    fill_rect->size_delta = {0, 0};
    Node& handle = ui_kit::image(area, "Handle", {0, 9}, {22, 40}, Vec4(1));
    auto* handle_rect = handle.get_component<engine::UiRect>();
    // Both anchors meet in one point at mid-height, so the handle keeps its own 22 by 40 size
    // whatever the track measures.
    handle_rect->anchor_min = handle_rect->anchor_max = {0, 0.5f};
    handle_rect->anchored_position = {0, 0};
    auto& s = track.add_component<engine::Slider>();
    s.fill_rect = fill_rect;
    s.handle_rect = handle_rect;
    return s;
}

// Each car has its own component class; the common base lets the caller fill the links in one way
// for all. Any number outside 1 to 6 gets car 7's class.
CarModificationPanel& tuning_class(Node& n, int car) {
    switch (car) {
        case 1: return n.add_component<GarageCarModification>();
        case 2: return n.add_component<GarageCarModificationCar2>();
        case 3: return n.add_component<GarageCarModificationCar3>();
        case 4: return n.add_component<GarageCarModificationCar4>();
        case 5: return n.add_component<GarageCarModificationCar5>();
        case 6: return n.add_component<GarageCarModificationCar6>();
        default: return n.add_component<GarageCarModificationCar7>();
    }
}

Node& tuning_car(Node& parent, ModificationSavedKeys& keys, int car, Node& showroom) {
    Node& c = ui_kit::layer(parent, "Tuning Car " + std::to_string(car));
    ui_kit::label(c, "Car", car_model(car).title, {kX, 205}, {380, 36}, 24);
    ui_kit::label(c, "Suspension Caption", "SUSPENSION", {kX, 262}, {340, 30}, 20,
                  {0.8f, 0.8f, 0.85f, 1});
    engine::Slider& suspension = level_slider(c, "Suspension", 300);
    ui_kit::label(c, "Camber Caption", "CAMBER", {kX, 352}, {340, 30}, 20, {0.8f, 0.8f, 0.85f, 1});
    engine::Slider& camber = level_slider(c, "Camber", 390);

    // The method name carries the car number, "ApplyLocked_3" for car 3, so the keys component
    // needs one such method per car.
    Node& unlock = button(c, "Unlock Tuning", "UNLOCK  1000", {kX, 470}, {260, 56}, keys,
                          ("ApplyLocked_" + std::to_string(car)).c_str(), kAccent);
    // Cars are added in order from 1, so entry 0 of this list and of ApplyUnLocked belongs to car
    // 1.
    keys.ApplyLocked.emplace_back(&unlock);
    // Put together by hand because its click passes the label along as an argument, which the
    // button helper can't do.
    Node& apply = ui_kit::image(c, "Apply Tuning", {kX, 470}, {260, 56}, kGo);
    Node& label = ui_kit::label(apply, "Label", "Apply", {130, 28}, {240, 50}, 24);
    auto& click = apply.add_component<engine::Button>().on_click;
    click.add_binding(&keys, "Car" + std::to_string(car) + "UnLocked_Mod",
                      engine::Ref<engine::Object>(&label));
    // Takes the same place as the unlock button, so only one of the two should be on.
    apply.set_active(false);
    keys.ApplyUnLocked.emplace_back(&apply);
    // Car 1's apply label is the one every unlock writes.
    if (car == 1) keys.Check_Text = text_of(label);

    auto& panel = tuning_class(c, car);
    panel.Check_Text = text_of(label);
    // The body hangs under a suspension mount on some cars and directly under the car on others.
    // The nested path is tried first; a car with neither leaves the link null.
    panel.CarBody = showroom.find_child("Suspension Mount/Body")
                        ? showroom.find_child("Suspension Mount/Body")
                        : showroom.find_child("Body");
    panel.slider = &suspension;
    panel.slider2 = &camber;
    panel.CarTyres = wheel_models(showroom);
    suspension.on_value_changed.add_binding(&panel, "OnhSliderChanged");
    camber.on_value_changed.add_binding(&panel, "OnhSliderChanged2");
    c.set_active(car == 1);
    return c;
}

}  // namespace

Node& build_rim_panel(Node& canvas, GarageCode& g, Garage_Car_Wheels& shop) {
    Node& panel = side_card(canvas, "Rim Shop", "RIMS");
    // The order of this loop fixes the index: car n's grid is entry n - 1 of Car_Wheels.
    for (int car = 1; car <= templates::CarCount; ++car)
        g.Car_Wheels.emplace_back(&rim_grid(panel, shop, car));
    rim_buy(panel, g, shop);
    panel.set_active(false);
    return panel;
}

Node& build_tuning_panel(Node& canvas, GarageCode& g) {
    Node& panel = side_card(canvas, "Tuning Panel", "TUNING");
    auto& keys = panel.add_component<ModificationSavedKeys>();
    // build_garage_ui creates the free-coins panel after this one, so it sets this link again at
    // its end.
    keys.FreeCash = g.FreeCash_Pannel;
    for (int car = 1; car <= templates::CarCount; ++car) {
        // The node is dereferenced straight away, so g.Cars must hold a live node for every car
        // from 1 to CarCount.
        Node* showroom = g.Cars[static_cast<std::size_t>(car - 1)].get();
        g.CarModification.emplace_back(&tuning_car(panel, keys, car, *showroom));
    }
    ui_kit::label(panel, "Note", "Unlock once per car to race with its tuning.", {kX, 545},
                  {380, 30}, 17, {0.7f, 0.7f, 0.75f, 1});
    button(panel, "Race Tuning", "RACE  >", {kX, 648}, {220, 52}, g, "Next", kGo);
    panel.set_active(false);
    return panel;
}

}  // namespace content
