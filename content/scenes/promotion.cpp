/*
 * Builds the controls that lead out of the game: sharing, social pages and other apps.
 * build_menu_outbound lays three buttons in a row; the social one only opens a panel, which
 * social_panel builds last because it looks that button up by name. Links, package ids and the
 * promotion mode are read from the services configuration during the build, and clicks are bound
 * by method name to the components created here. On the level screen two components share one app
 * list, and their tiles start switched off.
 */
#include "content/scenes/promotion.h"

#include <cctype>
#include <string>
#include <vector>

#include "content/hud/race_hud.h"
#include "content/hud/sprites.h"
#include "content/hud/ui_kit.h"
#include "content/scenes/menu_panels.h"
#include "engine/audio/clip_synth.h"
#include "engine/render/texture.h"
#include "engine/services/services_config.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/ads_services/Ads.h"
#include "game/ads_services/HotDeal.h"
#include "game/ads_services/InHouseAds.h"
#include "game/ads_services/InHouseVidAds.h"
#include "game/ads_services/ShareNetwork.h"
#include "game/front_end/OnEvent.h"

namespace content {
namespace {

namespace kit = ui_kit;
using engine::Node;
using engine::Vec4;

const Vec4 kGold{0.95f, 0.72f, 0.3f, 1};
const Vec4 kCard{0.16f, 0.13f, 0.11f, 0.96f};

std::vector<std::string> promoted_apps() {
    return engine::services_config().strings("promotion.package_ids");
}

// "com.example.trailrush" -> "TRAILRUSH".
std::string app_title(const std::string& package_id) {
    // With no dot, rfind gives npos and adding 1 wraps to 0, so the whole id becomes the title.
    std::string name = package_id.substr(package_id.rfind('.') + 1);
    // std::toupper is undefined for negative values other than EOF, which a non-ASCII char can be,
    // hence the cast.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// `buttons` must already hold a child named "Social" with a Button component, because the last
// step binds the panel's opening to it.
void social_panel(Node& canvas, Node& buttons, Node& offline) {
    Node& panel = kit::backdrop(canvas, "Social Pannel", Vec4(0, 0, 0, 0.6f));
    kit::image(panel, "Card", {640, 400}, {640, 380}, kCard);
    kit::label(panel, "Title", "FOLLOW US", {640, 270}, {560, 60}, 40, kGold);
    auto& deal = panel.add_component<HotDeal>();
    deal.spriteUp = sprites::pad();
    deal.spriteDown = sprites::ring();
    deal.internetConnection = &offline;
    const char* tabs[][3] = {{"Photo Page", "PHOTOS", "fellowInstagram"},
                             {"Social Page", "SOCIAL", "likeFacebook"},
                             {"Video Page", "VIDEOS", "subscribeYoutube"}};
    // Centres land at 460, 640 and 820, so 170-wide tabs leave gaps of 10 and the row stays
    // centred on the card.
    float x = 460;
    for (const auto& t : tabs) {
        Node& b = kit::button(panel, t[0], t[1], {x, 400}, {170, 80}, deal, t[2]);
        auto* image = b.get_component<engine::Image>();
        // This handler comes on top of the link method named in the tab's row. It passes the tab's
        // own picture, so one shared changeSelection can tell which tab was picked.
        b.get_component<engine::Button>()->on_click.add_binding(&deal, "changeSelection",
                                                                engine::Ref<engine::Object>(image));
        deal.spriteList.emplace_back(image);
        x += 180;
    }
    // Opening the panel starts with no tab picked.
    panel.add_component<OnEvent>().onSwitchOn.add_binding(&deal, "disalbeAllSprite");
    auto& close = panel.add_component<ClosePanel>();
    kit::button(panel, "Close Social", "CLOSE", {640, 520}, {180, 64}, close, "Close");
    panel.set_active(false);
    // ShowNode sits on the panel it opens, but the button that calls it is outside, so it can
    // still be clicked while the panel is off.
    auto& show = panel.add_component<ShowNode>();
    buttons.find_child("Social")->get_component<engine::Button>()->on_click.add_binding(&show,
                                                                                        "Show");
}

}  // namespace

void build_menu_outbound(Node& canvas, Node& buttons, Node& offline) {
    Node& share_node = engine::create_node("Share Network", &buttons);
    auto& share = share_node.add_component<ShareNetwork>();
    share.Click = engine::clip_synth::click("Click");
    share.InternetAvaliability = &offline;
    share.link = engine::services_config().string("share_text");
    kit::button(buttons, "Share", "SHARE", {810, 615}, {170, 60}, share, "shareText");

    Node& promo_node = engine::create_node("Promoted Game", &buttons);
    auto& ads = promo_node.add_component<Ads>();
    ads.internetConnection = &offline;
    ads.packageName = engine::services_config().string("store.package_name");
    ads.link = engine::services_config().string("promotion.link");
    ads.mode = engine::services_config().string("promotion.mode");
    kit::button(buttons, "Play_Button", "NEW GAME", {1170, 615}, {170, 60}, ads, "Play_Button");

    // Made from a picture and a bare Button, since the click target sits on the panel that
    // social_panel creates afterwards.
    Node& social =
        kit::image(buttons, "Social", {990, 615}, {170, 60}, Vec4(0.12f, 0.14f, 0.2f, 0.9f));
    social.add_component<engine::Button>();
    kit::label(social, "Label", "SOCIAL", {85, 30}, {160, 50}, 24);
    social_panel(canvas, buttons, offline);
}

// Each tile is named by its index into the promoted apps; its button opens that app.
void build_level_promotions(Node& gui) {
    const std::vector<std::string> apps = promoted_apps();
    Node& rotating = kit::layer(gui, "Promotion");
    auto& ads = rotating.add_component<InHouseAds>();
    ads.linkStr = apps;
    for (std::size_t i = 0; i < apps.size(); ++i) {
        Node& tile = kit::button(rotating, std::to_string(i), "PLAY " + app_title(apps[i]),
                                 {250, 690}, {380, 90}, ads, "OpenLink");
        tile.set_active(false);
    }

    Node& shown = kit::layer(gui, "Video Promotion");
    auto& vid = shown.add_component<InHouseVidAds>();
    vid.linkStr = apps;
    // Tile i and linkStr[i] come from the same list and must keep the same order. All tiles take
    // one spot, so two switched on together would overlap; an empty list builds none.
    for (std::size_t i = 0; i < apps.size(); ++i) {
        Node& tile = kit::image(shown, std::to_string(i) + " Promo", {640, 690}, {300, 90}, kCard);
        kit::label(tile, "Name", app_title(apps[i]), {150, 25}, {280, 40}, 22, kGold);
        kit::button(tile, "Install", "GET IT", {150, 65}, {160, 40}, vid, "OpenLink");
        tile.set_active(false);
    }
}

}  // namespace content
