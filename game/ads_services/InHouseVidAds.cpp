/*
 * Picks a random tile at each switch-on and opens the app belonging to the pressed button's parent
 * tile.
 */
#include "game/ads_services/InHouseVidAds.h"

#include "engine/device/device.h"
#include "engine/ui/ui_system.h"
#include "game/ads_services/InHouseAds.h"
#include "game/ads_services/OutboundLinks.h"

void InHouseVidAds::on_switch_on() { promotion::show_one_child(node()); }

void InHouseVidAds::OpenLink() {
    engine::Node* pressed = engine::ui::selected();
    engine::Node* tile = pressed ? pressed->parent() : nullptr;
    if (!tile || tile->name().empty()) return;
    // Only one character is read: a tile named "12" counts as "1".
    const std::string first = tile->name().substr(0, 1);
    if (const std::string* id = promotion::package_at(linkStr, outbound::tile_number(first)))
        engine::Device::open_url("appmarket://details?id=" + *id);
}
