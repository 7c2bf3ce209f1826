/*
 * Builds the main menu's dialogs and links them to the GameQuit controller. The panels put
 * together here start switched off, and the controller receives a pointer to each panel, while
 * presses come back to it through method names bound as text. The avatar pictures are shared
 * state: they go onto the controller first and the welcome panel then reads them from there.
 * Buttons that lead back to the menu carry a second binding, to a ShowNode on the main button
 * group.
 */
#include "content/scenes/menu_panels.h"

#include <string>

#include "content/hud/sprites.h"
#include "content/hud/ui_kit.h"
#include "content/scenes/reward_panels.h"
#include "content/scenes/settings_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/front_end/GameQuit.h"
#include "game/front_end/WelcomePanelScript.h"

namespace content {
namespace {

namespace kit = ui_kit;
using engine::Node;
using engine::Vec2;
using engine::Vec4;

const Vec4 kGold{0.95f, 0.72f, 0.3f, 1};
const Vec4 kCard{0.16f, 0.13f, 0.11f, 0.96f};
const Vec4 kShade{0, 0, 0, 0.6f};

// A modal panel: a shade over the screen that takes the touches and a card in the middle.
Node& modal(Node& canvas, const std::string& name, const std::string& title, Vec2 size) {
    Node& panel = kit::backdrop(canvas, name, kShade);
    kit::image(panel, "Card", {640, 400}, size, kCard);
    // Positions are centres with y running down, so the title sits 50 below the card's top edge: a
    // 300 high card starts at 250 and its title is at 300.
    kit::label(panel, "Title", title, {640, 400 - size.y / 2 + 50}, {size.x, 60}, 40, kGold);
    panel.set_active(false);
    return panel;
}

// Adds to the button's own binding instead of replacing it. The ShowNode lives on the button group
// because Show switches on its own node, and it is reused when a second button asks for it.
void also_show(Node& button, Node& buttons) {
    auto* show = buttons.get_component<ShowNode>();
    if (!show) show = &buttons.add_component<ShowNode>();
    button.get_component<engine::Button>()->on_click.add_binding(show, "Show");
}

engine::InputField& name_field(Node& parent, Vec2 at) {
    Node& box = kit::image(parent, "Name Field", at, {360, 60}, Vec4(0.05f, 0.05f, 0.06f, 1));
    auto& field = box.add_component<engine::InputField>();
    field.character_limit = 16;
    // Children are placed from the box's top left corner, so {180, 30} is the middle of the 360 by
    // 60 box.
    Node& text = kit::label(box, "Text", "", {180, 30}, {340, 50}, 28);
    text.get_component<engine::Text>()->alignment = engine::TextAnchor::MiddleLeft;
    field.text_component = text.get_component<engine::Text>();
    Node& hint = kit::label(box, "Placeholder", "Your name", {180, 30}, {340, 50}, 28,
                            Vec4(0.6f, 0.6f, 0.6f, 1));
    field.placeholder = hint.get_component<engine::Text>();
    return field;
}

// Not modal: it sits beside Play, so a first-run player may name themselves or just play.
void welcome_panel(Node& canvas, GameQuit& menu) {
    // Spans x 70 to 590, which leaves Play, starting at 720, free to press.
    Node& panel = kit::image(canvas, "Welcome Panel", {330, 420}, {520, 470}, kCard);
    panel.set_active(false);
    kit::label(panel, "Title", "WELCOME, DRIVER", {260, 50}, {500, 60}, 36, kGold);
    auto& welcome = panel.add_component<WelcomePanelScript>();
    welcome.userImages = menu.userImages;
    Node& avatar = kit::image(panel, "Avatar", {260, 150}, {100, 100}, Vec4(1), sprites::disc());
    welcome.userSprite = avatar.get_component<engine::Image>();
    // Four pictures land at x 110, 210, 310 and 410, centred on 260. The index travels with the
    // binding, so a press tells setUserImage which picture was chosen.
    for (int i = 0; i < static_cast<int>(welcome.userImages.size()); ++i) {
        const std::string name = "Avatar " + std::to_string(i + 1);
        Node& b =
            kit::image(panel, name, {110.0f + 100.0f * static_cast<float>(i), 250}, {72, 72},
                       Vec4(0.9f, 0.85f, 0.8f, 1), welcome.userImages[static_cast<std::size_t>(i)]);
        b.add_component<engine::Button>().on_click.add_binding(&welcome, "setUserImage", i);
    }
    Node& shown = kit::label(panel, "Name", "", {260, 310}, {400, 40}, 24);
    welcome.name = shown.get_component<engine::Text>();
    welcome.mfText = &name_field(panel, {260, 360});
    // The controller and the panel share one input field, since OK calls savePlayerName on the
    // controller and not on the panel.
    menu.inputName = welcome.mfText;
    kit::button(panel, "Save Name", "OK", {260, 430}, {200, 56}, menu, "savePlayerName");
    menu.showWelcome = &panel;
}

void exit_panel(Node& canvas, GameQuit& menu, Node& buttons) {
    Node& panel = modal(canvas, "Exit Pannel", "LEAVE THE GAME?", {560, 300});
    kit::button(panel, "Yes", "YES", {540, 460}, {180, 70}, menu, "Yes");
    // Only NO brings the main buttons back; YES has just the controller's method.
    also_show(kit::button(panel, "No", "NO", {740, 460}, {180, 70}, menu, "NO"), buttons);
    menu.ExitPannel = &panel;
}

void no_internet_panel(Node& canvas, GameQuit& menu) {
    Node& panel = modal(canvas, "Internet Avaliability", "NO INTERNET", {560, 300});
    kit::label(panel, "Message", "Connect to the internet and try again.", {640, 400}, {520, 50},
               24);
    kit::button(panel, "Back Internet", "OK", {640, 480}, {180, 64}, menu, "Back_Internet");
    menu.InternetAvaliability = &panel;
}

void free_cash_panel(Node& canvas, GameQuit& menu) {
    // The close method is passed by name, so renaming FreeCash_Close on the controller means
    // changing this string too.
    menu.FreeCash = build_free_cash_panel(canvas, menu, "FreeCash_Close").panel;
}

// The settings screen's own panel; the menu's Settings button opens it (Setting hides the menu's
// buttons), and its Save and Close bring the buttons back. Its own opener is not used here.
void settings_panel(Node& canvas, GameQuit& menu, Node& buttons) {
    // The menu has no driving controls to hand over, hence the null where the race scene passes
    // its Control.
    const SettingsPanel settings = add_settings_panel(canvas, nullptr, {640, 400});
    settings.opener->set_active(false);
    for (const char* name : {"Save", "Close"}) {
        // The result is dereferenced unchecked, so the settings panel must keep children named
        // exactly Save and Close.
        Node& button = *settings.panel->find_child(name);
        button.get_component<engine::Button>()->on_click.add_binding(&menu, "SettingBack");
        also_show(button, buttons);
    }
    menu.SettingPannel = settings.panel;
}

}  // namespace

// The order matters, because a picture is chosen by its index: 0 is the disc, 3 the steering
// wheel. A fifth would be centred at 510 and spill over the 520 wide welcome card.
std::vector<std::shared_ptr<engine::Texture>> avatar_pictures() {
    return {sprites::disc(), sprites::ring(), sprites::pad(), sprites::steering_wheel()};
}

void build_menu_panels(Node& canvas, GameQuit& menu, Node& buttons) {
    // Must come before welcome_panel, which makes one avatar button per picture and would make
    // none from an empty list.
    menu.userImages = avatar_pictures();
    welcome_panel(canvas, menu);
    free_cash_panel(canvas, menu);
    settings_panel(canvas, menu, buttons);
    exit_panel(canvas, menu, buttons);
    no_internet_panel(canvas, menu);
}

}  // namespace content
