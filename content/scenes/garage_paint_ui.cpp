/*
 * Builds the garage's paint panel and hands its pieces to the garage controller. Each car gets a
 * grid of swatch buttons, and a swatch that is not free also gets a lock icon, filed in the
 * controller's list for that car. Taps run as bindings on the controller: first the colour
 * preview, then the handler for that swatch or lock. The cards that answer a locked choice are
 * built hidden, and the controller keeps pointers to them, to the tab glows and to the Race
 * button.
 */
#include <string>

#include "content/hud/sprites.h"
#include "content/hud/ui_kit.h"
#include "content/scenes/garage_colours.h"
#include "content/scenes/garage_ui.h"
#include "engine/services/services_config.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/common/Templates.h"
#include "game/garage/BuyColorByAd.h"
#include "game/garage/GarageCode.h"
#include "game/garage/PaintPrices.h"

namespace content {

using engine::Node;
using engine::Vec2;
using engine::Vec4;
using namespace garage_ui;

namespace {

// Centre of the panel's column, from which the widgets are offset; the 410 wide shade spans 850 to
// 1260.
constexpr float kPanelX = 1055;

engine::Text* text_of(Node& n) { return n.get_component_in_children<engine::Text>(true); }

// Previews the swatch's colour, then runs `handler` on the controller.
Node& swatch_button(Node& parent, const std::string& name, Vec2 center, Vec2 size, GarageCode& g,
                    int car, int swatch, const std::string& handler) {
    // An entry of garage_colours, not the swatch number: for car 1, swatch 1 gives entry 5 and
    // swatch 2 gives entry 0.
    const int colour = swatch_colour(car, swatch);
    Node& b = ui_kit::image(parent, name, center, size,
                            garage_colours()[static_cast<std::size_t>(colour)]);
    auto& click = b.add_component<engine::Button>().on_click;
    click.add_binding(&g, "Changecolor", colour);
    // Keep this binding last: swatch_grid sets car 7's argument through bindings().back().
    click.add_binding(&g, handler);
    return b;
}

// `list` counts from 1 to 7 and is not checked. The result refers to the controller's own vector,
// so resizing it in lock_icon changes the controller.
std::vector<engine::Ref<Node>>& lock_list(GarageCode& g, int list) {
    std::vector<engine::Ref<Node>>* lists[7] = {
        &g.Car1_PaintLocks, &g.Car2_PaintLocks, &g.Car3_PaintLocks, &g.Car4_PaintLocks,
        &g.Car5_PaintLocks, &g.Car6_PaintLocks, &g.Car7_PaintLocks};
    return *lists[list - 1];
}

// The lock icon over a locked swatch: it takes the taps until the swatch is unlocked, showing
// the price (or the video mark of the ad swatch).
void lock_icon(Node& swatch, GarageCode& g, int car, int m) {
    // The row is read only for the price text, so each locked swatch other than the ad swatch
    // needs one.
    const paint::LockedSwatch* row = paint::find(car, m);
    Node& lock = engine::create_node("Lock " + std::to_string(m), &swatch);
    lock.add_component<engine::UiRect>().stretch();
    auto& img = lock.add_component<engine::Image>();
    img.sprite = sprites::pad();
    img.color = Vec4(0, 0, 0, 0.55f);
    auto& click = lock.add_component<engine::Button>().on_click;
    click.add_binding(&g, "Changecolor", swatch_colour(car, m));
    click.add_binding(&g, paint::lock_handler(car, m));
    const bool video = m == paint::kAdSwatch;
    ui_kit::label(lock, "Price", video ? "VIDEO" : row->priceText, {40, 58}, {80, 24}, 17,
                  video ? Vec4(0.7f, 0.85f, 1, 1) : kGold);
    ui_kit::label(lock, "Mark", "LOCK", {40, 28}, {80, 24}, 15, {1, 1, 1, 0.85f});
    const auto icon = paint::lock_icon(car, m);
    auto& list = lock_list(g, icon->list);
    // Entries may arrive in any order, so the list grows to fit: entry 4 in an empty list makes it
    // five long, with 0 to 3 left for other icons.
    if (static_cast<int>(list.size()) <= icon->entry)
        list.resize(static_cast<std::size_t>(icon->entry) + 1);
    list[static_cast<std::size_t>(icon->entry)] = &lock;
}

Node& swatch_grid(Node& parent, GarageCode& g, int car) {
    Node& grid = ui_kit::layer(parent, "Swatches Car " + std::to_string(car));
    for (int m = 1; m <= paint::kSwatches; ++m) {
        // Four to a row: swatch 6 is column 1, row 1, so its centre is x = 1055 - 0.5 * 92 = 1009
        // and y = 255 + 92 = 347.
        const int col = (m - 1) % 4, row = (m - 1) / 4;
        const Vec2 at{kPanelX + (static_cast<float>(col) - 1.5f) * 92,
                      255 + static_cast<float>(row) * 92};
        // Car 7's selects go through its own handler by index.
        const std::string handler = car == 7 ? "apply_Car7_color" : paint::select_handler(car, m);
        Node& s =
            swatch_button(grid, "Swatch " + std::to_string(m), at, {80, 80}, g, car, m, handler);
        if (car == 7) {
            auto& click = s.get_component<engine::Button>()->on_click;
            // The last binding is the handler, so it gets the swatch number while the preview
            // before it keeps its colour entry.
            click.bindings().back().arg = m;
        }
        if (!paint::is_free(car, m)) lock_icon(s, g, car, m);
    }
    // Car 1's grid alone starts active, since the grids share the same positions.
    grid.set_active(car == 1);
    return grid;
}

void tabs(Node& panel, GarageCode& g) {
    button(panel, "Paint Tab", "PAINT", {kPanelX - 100, 160}, {190, 54}, g, "Paint_Click", kPlain);
    button(panel, "Rims Tab", "RIMS", {kPanelX + 100, 160}, {190, 54}, g, "Rims_Click", kPlain);
    g.Paint_Glow = &card(panel, "Paint Glow", {kPanelX - 100, 191}, {190, 6}, kAccent);
    Node& rims_glow = card(panel, "Rims Glow", {kPanelX + 100, 191}, {190, 6}, kAccent);
    // Matches the starting state in build_paint_panel, where the rims page is hidden and the paint
    // page shows.
    rims_glow.set_active(false);
    g.Rims_Glow = &rims_glow;
}

void confirm_cards(Node& panel, GarageCode& g) {
    Node& badge = card(panel, "Locked Badge", {kPanelX, 512}, {380, 40}, {0, 0, 0, 0.5f});
    ui_kit::label(badge, "Text", "LOCKED COLOUR", {120, 20}, {220, 36}, 20);
    Node& coin = card(badge, "Coin", {270, 20}, {26, 26}, kGold);
    coin.get_component<engine::Image>()->sprite = sprites::disc();
    g.Cash_Prices = text_of(ui_kit::label(badge, "Price", "0", {330, 20}, {90, 36}, 24, kGold));
    badge.set_active(false);
    g.lockBtn = &badge;

    // This card and the video card below have the same centre and size, so only one should be
    // active at a time.
    Node& buy =
        card(panel, "Buy Colour Panel", {kPanelX, 585}, {380, 90}, {0.12f, 0.13f, 0.17f, 1});
    ui_kit::label(buy, "Text", "UNLOCK THIS COLOUR?", {190, 22}, {360, 30}, 20);
    button(buy, "Buy Colour", "BUY", {100, 62}, {150, 44}, g, "Check_Locks_Yes", kGo);
    button(buy, "No Colour", "NO", {280, 62}, {150, 44}, g, "Buy_ColorPannel_No", kPlain);
    buy.set_active(false);
    g.BuyColorPannel = &buy;

    Node& ad =
        card(panel, "Colour Video Panel", {kPanelX, 585}, {380, 90}, {0.16f, 0.13f, 0.3f, 1});
    ui_kit::label(ad, "Text", "FREE WITH ONE VIDEO", {190, 22}, {360, 30}, 20);
    auto& video = ad.add_component<BuyColorByAd>();
    video.garageController = &g;
    video.secondaryID = engine::services_config().string("secondary_ads.game_id");
    Node& watch = ui_kit::button(ad, "Watch Video", "WATCH", {190, 62}, {170, 44}, video, "ShowAd");
    // Gives ShowAd the number of the swatch the video is for, through the button's last binding.
    watch.get_component<engine::Button>()->on_click.bindings().back().arg = paint::kAdSwatch;
    watch.get_component<engine::Image>()->color = kGo;
    // Its y of -20 puts the notice outside the card's own 0 to 90 height, clear of the title and
    // button; as a child of the card it still goes with it.
    Node& notice =
        ui_kit::label(ad, "No Video", "NO VIDEO RIGHT NOW", {190, -20}, {360, 30}, 20, kGold);
    notice.set_active(false);
    video.AdNotAvailable = &notice;
    ad.set_active(false);
    g.colorAdPanel = &ad;

    Node& race = button(panel, "Race", "RACE  >", {kPanelX, 648}, {220, 52}, g, "Next", kGo);
    g.nextBtn = &race;
    // The controller and the video component hold the same Race button, so a change by either
    // shows for both.
    video.nextButton = &race;
}

}  // namespace

Node& build_paint_panel(Node& parent, GarageCode& g) {
    Node& panel = ui_kit::layer(parent, "Paint Panel");
    card(panel, "Shade", {kPanelX, 395}, {410, 560}, kPanel);
    card(panel, "Stripe", {kPanelX, 126}, {330, 6}, kAccent);
    tabs(panel, g);
    Node& swatches = ui_kit::layer(panel, "Paint Swatches");
    // Grids are added in car order, which makes the position in PaintPannels the car number less
    // one. CarCount must stay within the seven lists of lock_list.
    for (int car = 1; car <= templates::CarCount; ++car)
        g.PaintPannels.emplace_back(&swatch_grid(swatches, g, car));
    // The parent of the grids, so the paint page can be switched as a whole without touching which
    // car's grid is active.
    g.Paint_Pannel1 = &swatches;
    Node& rims = ui_kit::layer(panel, "Paint Rims");
    ui_kit::label(rims, "Text", "Rims are fitted in the rim shop.", {kPanelX, 300}, {380, 40}, 22);
    button(rims, "Open Rim Shop", "RIM SHOP", {kPanelX, 370}, {220, 56}, g, "Wheels", kPlain);
    rims.set_active(false);
    g.Rims_Pannel = &rims;
    confirm_cards(panel, g);
    return panel;
}

}  // namespace content
