#include "content/scenes/menu_extras.h"

#include <string>
#include <vector>

#include "content/hud/ui_kit.h"
#include "engine/services/services_config.h"
#include "engine/ui/button.h"
#include "game/ads_services/AD_IDS.h"
#include "game/ads_services/DisableControl.h"
#include "game/front_end/Empty.h"
#include "game/front_end/GameQuit.h"
#include "game/front_end/MainMenu.h"
#include "game/front_end/OnEvent.h"

namespace content {
namespace {

using engine::Node;

// The first promoted app gets a tile of its own on the menu. The store link opens without a
// network test, so the tile is only shown when the phone had a network as the menu opened.
void featured_app(Node& buttons) {
    const std::vector<std::string> apps =
        engine::services_config().strings("promotion.package_ids");
    if (apps.empty()) return;
    Node& holder = engine::create_node("Featured App", &buttons);
    auto& store = holder.add_component<MainMenu>();
    Node& tile = ui_kit::button(buttons, "Featured App Button", "OUR APPS", {630, 615}, {170, 60},
                                store, "OpenLink");
    auto& click = tile.get_component<engine::Button>()->on_click;
    click.bindings().back().arg = engine::detail::to_arg(apps.front());
    holder.add_component<DisableControl>().disableControl.emplace_back(&tile);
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

void build_menu_extras(Node& buttons, GameQuit& menu) {
    featured_app(buttons);
    ad_ids(buttons);
    settings_markers(menu);
}

}  // namespace content
