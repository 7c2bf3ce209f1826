#include "content/scenes/menu_extras.h"

#include <cctype>
#include <string>
#include <vector>

#include "content/hud/ui_kit.h"
#include "content/scenes/menu_panels.h"
#include "engine/services/services_config.h"
#include "engine/ui/button.h"
#include "game/ads_services/AD_IDS.h"
#include "game/ads_services/DisableControl.h"
#include "game/ads_services/RateUsHandler.h"
#include "game/front_end/Empty.h"
#include "game/front_end/GameQuit.h"
#include "game/front_end/MainMenu.h"
#include "game/front_end/OnEvent.h"

namespace content {
namespace {

using engine::Node;
using engine::Vec4;

const Vec4 kGold{0.95f, 0.72f, 0.3f, 1};
const Vec4 kCard{0.16f, 0.13f, 0.11f, 0.96f};

// The first promoted app that the menu's "NEW GAME" does not already open.
std::string featured_package() {
    const auto& config = engine::services_config();
    const std::string promoted = config.string("promotion.link");
    for (const std::string& id : config.strings("promotion.package_ids")) {
        const std::string tail = "id=" + id;
        const bool same = promoted.size() >= tail.size() &&
                          promoted.compare(promoted.size() - tail.size(), tail.size(), tail) == 0;
        if (!id.empty() && !same) return id;
    }
    return "";
}

// "com.example.canyonkart" -> "CANYONKART".
std::string app_title(const std::string& package_id) {
    std::string name = package_id.substr(package_id.rfind('.') + 1);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// Another of our apps gets a tile of its own on the menu. Its store link opens without a
// network test, so the tile is only shown when the phone had a network as the menu opened.
void featured_app(Node& buttons) {
    const std::string app = featured_package();
    if (app.empty()) return;
    Node& holder = engine::create_node("Featured App", &buttons);
    auto& store = holder.add_component<MainMenu>();
    Node& tile = ui_kit::button(buttons, "Featured App Button", app_title(app), {630, 615},
                                {170, 60}, store, "OpenLink");
    auto& click = tile.get_component<engine::Button>()->on_click;
    click.bindings().back().arg = engine::detail::to_arg(app);
    holder.add_component<DisableControl>().disableControl.emplace_back(&tile);
}

// Five stars: three or fewer ask what to mend and offer the support mail, four or five offer
// the store page. Closing after a rating resets the dialog for the next opening.
void feedback_dialog(Node& canvas, Node& buttons) {
    Node& dialog = ui_kit::backdrop(canvas, "Rate Dialog", Vec4(0, 0, 0, 0.6f));
    ui_kit::image(dialog, "Card", {640, 400}, {640, 420}, kCard);
    ui_kit::label(dialog, "Title", "ENJOYING DUST DRIFT?", {640, 250}, {600, 60}, 36, kGold);
    auto& rate = dialog.add_component<RateUsHandler>();
    for (int k = 0; k < 5; ++k) {
        Node& star = ui_kit::button(dialog, "Star " + std::to_string(k + 1), "",
                                    {440 + 100 * static_cast<float>(k), 340}, {80, 80}, rate,
                                    "StarsPressed");
        star.get_component<engine::Button>()->on_click.bindings().back().arg =
            engine::detail::to_arg(k);
        Node& glow = ui_kit::image(star, "Glow", {40, 40}, {64, 64}, kGold);
        glow.set_active(false);
        rate.stars_.emplace_back(&glow);
    }
    rate.no_btn =
        &ui_kit::button(dialog, "Not Now", "NOT NOW", {640, 520}, {200, 60}, rate, "NoBTn");
    struct Answer {
        const char* name;
        const char* text;
        const char* button;
        const char* method;
    };
    for (const Answer& a :
         {Answer{"Good Text", "THANK YOU! RATE US IN THE STORE?", "RATE", "OnRateUs"},
          Answer{"Bad Text", "SORRY! TELL US WHAT TO MEND.", "MAIL US", "SendEmail"}}) {
        Node& box = ui_kit::layer(dialog, a.name);
        ui_kit::label(box, "Text", a.text, {640, 440}, {600, 40}, 24);
        ui_kit::button(box, "Answer", a.button, {540, 520}, {180, 60}, rate, a.method);
        Node& close =
            ui_kit::button(box, "Close", "CLOSE", {740, 520}, {180, 60}, rate, "CancelRate");
        close.get_component<engine::Button>()->on_click.add_binding(&rate, "NoBTn");
        box.set_active(false);
        (std::string(a.name) == "Good Text" ? rate.good_text : rate.bad_text) = &box;
    }
    dialog.set_active(false);
    auto& show = dialog.add_component<ShowNode>();
    ui_kit::button(buttons, "Feedback", "FEEDBACK", {450, 615}, {170, 60}, show, "Show");
}

void ad_ids(Node& buttons) {
    Node& n = engine::create_node("AD IDS", &buttons);
    auto& ids = n.add_component<AD_IDS>();
    const auto& config = engine::services_config();
    ids.secondaryID = config.string("secondary_ads.game_id");
    ids.primaryBannerID = config.string("primary_ads.banner_id");
    ids.primaryInterID = config.string("primary_ads.interstitial_id");
}

// Opening and closing the settings mark the debug log, to follow a session's settings visits.
void settings_markers(GameQuit& menu) {
    Node* panel = menu.SettingPannel.get();
    if (!panel) return;
    auto& marker = panel->add_component<Empty>();
    auto& events = panel->add_component<OnEvent>();
    events.onSwitchOn.add_binding(&marker, "In");
    events.onSwitchOff.add_binding(&marker, "Out");
}

}  // namespace

void build_menu_extras(Node& canvas, Node& buttons, GameQuit& menu) {
    featured_app(buttons);
    feedback_dialog(canvas, buttons);
    ad_ids(buttons);
    settings_markers(menu);
}

}  // namespace content
