/*
 * Assembles the main menu around one GameQuit controller. The controller is created first, so that
 * labels, images and button groups can be stored in its fields as they are built and buttons can
 * be bound to its methods by name. The panels follow, and the outbound links and extras come after
 * them because they use panels already linked into the controller.
 */
#include "content/scenes/menu_scene.h"

#include "content/hud/sprites.h"
#include "content/hud/ui_kit.h"
#include "content/scenes/front_end_audio.h"
#include "content/scenes/loading_scenes.h"
#include "content/scenes/menu_extras.h"
#include "content/scenes/menu_panels.h"
#include "content/scenes/promotion.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/common/Tags.h"
#include "game/front_end/GameQuit.h"

namespace content {
namespace {

namespace kit = ui_kit;
using engine::Node;
using engine::Vec4;

const Vec4 kGold{0.95f, 0.72f, 0.3f, 1};

// The click of a press comes from the ad package's audio, which clicks every press on a canvas
// tagged "UICanvas".
Node& menu_button(Node& parent, const char* name, const char* text, engine::Vec2 at,
                  engine::Vec2 size, GameQuit& menu, const char* method) {
    return kit::button(parent, name, text, at, size, menu, method);
}

// The coin label, avatar image and name label are handed to the controller; the "0" and the empty
// name are only their starting texts.
void top_bar(Node& canvas, GameQuit& menu) {
    kit::label(canvas, "Title", "DUST DRIFT", {640, 90}, {800, 100}, 72, kGold);
    kit::image(canvas, "Coin Icon", {1080, 60}, {40, 40}, kGold, sprites::disc());
    Node& coins = kit::label(canvas, "Coins", "0", {1170, 60}, {140, 50}, 32, kGold);
    menu.Check_Coins = coins.get_component<engine::Text>();

    Node& avatar = kit::image(canvas, "Avatar", {80, 60}, {72, 72}, Vec4(1), sprites::disc());
    menu.userSprite = avatar.get_component<engine::Image>();
    Node& name = kit::label(canvas, "Player Name", "", {260, 60}, {260, 50}, 28);
    // Left aligned so that the name begins beside the avatar: the label starts at x 130 and the
    // avatar ends at 116, whatever the name's length.
    name.get_component<engine::Text>()->alignment = engine::TextAnchor::MiddleLeft;
    menu.name = name.get_component<engine::Text>();
}

Node& main_buttons(Node& canvas, GameQuit& menu) {
    Node& group = kit::layer(canvas, "Menu Buttons");
    // The controller holds the same group that is returned for the panels, so both switch one
    // node.
    menu.menuObj = &group;
    menu_button(group, "Play", "PLAY", {900, 300}, {360, 110}, menu, "Play")
        .get_component<engine::Image>()
        ->color = Vec4(0.75f, 0.42f, 0.12f, 0.95f);
    menu_button(group, "Garage", "GARAGE", {900, 430}, {360, 80}, menu, "Garage");
    menu_button(group, "Free Cash", "FREE COINS", {900, 530}, {360, 70}, menu, "Free_Cash");
    // Node name, caption, then the GameQuit method called by the press.
    const char* row[][3] = {
        {"Rate Us", "RATE", "RateUS"},       {"More Games", "MORE", "MoreGames"},
        {"Privacy", "PRIVACY", "Privacy"},   {"Sound", "SOUND", "Sound_ON_OFF"},
        {"Settings", "SETTINGS", "Setting"}, {"Exit", "EXIT", "Exit"}};
    // Six buttons, 160 wide and 176 apart, run from x 200 to 1080, which leaves gaps of 16 and
    // centres the row on 640.
    float x = 200;
    for (const auto& b : row) {
        menu_button(group, b[0], b[1], {x, 730}, {160, 64}, menu, b[2]);
        x += 176;
    }
    return group;
}

}  // namespace

void build_menu_scene() {
    Node& cam = engine::create_node("Camera");
    auto& camera = cam.add_component<engine::Camera>();
    camera.clear_flags = engine::ClearFlags::SolidColor;
    camera.background_color = Vec4(0.1f, 0.08f, 0.07f, 1);
    cam.set_tag(tags::MainCamera);
    build_music_player();

    Node& controller = engine::create_node("Menu");
    auto& menu = controller.add_component<GameQuit>();

    Node& canvas = kit::canvas("Menu Canvas", 0);
    canvas.set_tag(tags::UICanvas);
    top_bar(canvas, menu);
    Node& buttons = main_buttons(canvas, menu);
    build_menu_panels(canvas, menu, buttons);
    // Needs build_menu_panels to have run, since it dereferences the no-internet panel linked
    // there.
    build_menu_outbound(canvas, buttons, *menu.InternetAvaliability);
    // Also after the panels: the settings markers are skipped without notice when the controller
    // has no settings panel yet.
    build_menu_extras(canvas, buttons, menu);
    build_frame_rate_overlay();
}

}  // namespace content
