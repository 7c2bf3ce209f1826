/*
 * Keeps the tab pictures in step with the selection and opens configured web pages. The three link
 * methods differ only in the configuration path they give OpenWhenOnline, which tests the network
 * before it looks up the address.
 */
#include "game/ads_services/HotDeal.h"

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/services/services_config.h"
#include "engine/ui/image.h"
#include "game/ads_services/OutboundLinks.h"
#include "game/common/SceneLinks.h"

void HotDeal::disalbeAllSprite() {
    for (auto& tab : spriteList)
        if (engine::Image* image = tab.get()) image->sprite = spriteUp;
}

// Resetting every listed tab first leaves at most one of them down; a null image leaves them all
// up.
void HotDeal::changeSelection(engine::Image* image) {
    disalbeAllSprite();
    if (image) image->sprite = spriteDown;
}

void HotDeal::OpenWhenOnline(const char* config_path) {
    if (!outbound::online()) {
        links::set_active(internetConnection, true);
        return;
    }
    const std::string address = engine::services_config().string(config_path);
    if (address.empty()) {
        engine::log::warning(
            engine::cat("social panel: no address is configured at ", config_path));
        return;
    }
    engine::Device::open_url(address);
}

void HotDeal::fellowInstagram() { OpenWhenOnline("links.photo_page"); }
void HotDeal::likeFacebook() { OpenWhenOnline("links.social_page"); }
void HotDeal::subscribeYoutube() { OpenWhenOnline("links.video_channel"); }
