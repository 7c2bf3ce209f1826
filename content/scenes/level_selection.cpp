/*
 * Builds the level selection screen: a camera, a root node with the logic components, and a canvas
 * with the level cards, the details of the chosen level, the loading panel and two side panels. A
 * Screen passes the shared components from one builder to the next. The order counts:
 * level_details must run before level_grid, because each card copies the race panel's pointer when
 * it is made. A touched card reports to LevelScript, and START goes through StartGame, which is
 * linked to the same LevelScript.
 */
#include "content/scenes/level_selection.h"

#include <string>

#include "content/hud/race_hud.h"
#include "content/hud/sprites.h"
#include "content/hud/ui_kit.h"
#include "content/scenes/front_end_audio.h"
#include "content/scenes/loading_scenes.h"
#include "content/scenes/promotion.h"
#include "content/scenes/reward_panels.h"
#include "engine/audio/clip_synth.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/common/Tags.h"
#include "game/front_end/Career.h"
#include "game/front_end/ClickSound.h"
#include "game/front_end/CustomPointer.h"
#include "game/front_end/LevelScript.h"
#include "game/front_end/LevelsLockCode.h"
#include "game/front_end/StartGame.h"
#include "game/front_end/TypeWriteScript.h"
#include "game/front_end/UITextTypeWriter.h"

namespace content {
namespace {

namespace kit = ui_kit;
using engine::Node;
using engine::Vec2;
using engine::Vec4;

const Vec4 kGold{0.95f, 0.72f, 0.3f, 1};
const Vec4 kCard{0.16f, 0.13f, 0.11f, 0.96f};

// Looks on the node alone, not in its children, so pass it a label; a node without a text gives
// null.
engine::Text* text_of(Node& n) { return n.get_component<engine::Text>(); }

// Links shared by the builders. They own nothing: the nodes and components belong to the scene.
// All four must be set before the first card is built.
struct Screen {
    LevelScript* level = nullptr;
    LevelsLockCode* locks = nullptr;
    ClickSound* click = nullptr;
    Node* racePanel = nullptr;
};

// A card: the touch selects the level (CustomPointer); the button makes it a control that can
// be pressed by name. A locked card's overlay takes its touches, so it cannot be picked.
void level_card(Node& grid, int n, Vec2 at, Screen& s) {
    const std::string name = "Level " + std::to_string(n);
    Node& card = kit::image(grid, name, at, {150, 120}, Vec4(0.3f, 0.22f, 0.14f, 1));
    card.add_component<engine::Button>();
    auto& pointer = card.add_component<CustomPointer>();
    pointer.levelNo = n;
    pointer.level = s.level;
    pointer.audio = s.click;
    pointer.raceObj = s.racePanel;
    kit::label(card, "Number", std::to_string(n), {75, 60}, {140, 80}, 52, kGold);
    // Level 1 is always open, so it gets no lock. Lock entry 0 therefore belongs to level 2, and
    // level n to entry n - 2.
    if (n == 1) return;
    Node& lock = kit::image(card, "Lock", {75, 60}, {150, 120}, Vec4(0.05f, 0.05f, 0.05f, 0.85f));
    lock.add_component<engine::Button>();
    kit::label(lock, "Locked", "LOCKED", {75, 60}, {140, 40}, 22, Vec4(0.8f, 0.8f, 0.8f, 1));
    s.locks->Lock.emplace_back(&lock);
}

Node& level_grid(Node& gui, Screen& s) {
    Node& grid = kit::layer(gui, "Level Pannel");
    for (int n = 1; n <= career::kLevelCount; ++n) {
        // Five cards to a row. Level 7 gives column 1 and row 1, so its centre is x = 110 + 170 =
        // 280 and y = 220 + 150 = 370.
        const int col = (n - 1) % 5;
        const int row = (n - 1) / 5;
        level_card(grid, n, {110.0f + 170.0f * col, 220.0f + 150.0f * row}, s);
    }
    return grid;
}

// The buttons have two targets: BACK calls the level script, FREE COINS the lock component. The
// coin count is linked to the level script.
void top_bar(Node& gui, LevelScript& level, LevelsLockCode& locks) {
    kit::button(gui, "Back", "BACK", {110, 60}, {160, 64}, level, "Back");
    kit::label(gui, "Title", "SELECT LEVEL", {640, 60}, {600, 80}, 52, kGold);
    kit::button(gui, "Free Cash", "FREE COINS", {920, 60}, {200, 64}, locks, "Free_Cash");
    kit::image(gui, "Coin Icon", {1080, 60}, {40, 40}, kGold, sprites::disc());
    level.Check_Coins = text_of(kit::label(gui, "Coins", "0", {1170, 60}, {140, 50}, 32, kGold));
}

// The selected level's labels, and the race panel with the start button that a card shows.
void level_details(Node& gui, Screen& s) {
    Node& option = kit::image(gui, "Level Selection Option", {1060, 430}, {400, 560}, kCard);
    s.locks->levelSelectionOption = &option;
    LevelScript& level = *s.level;
    level.levelNo = text_of(kit::label(option, "Level No", "", {200, 40}, {380, 50}, 36, kGold));
    level.Level_Description_No =
        text_of(kit::label(option, "Description No", "", {200, 100}, {380, 40}, 26));
    Node& title =
        kit::label(option, "Description Title", "Pick a level.", {200, 170}, {370, 90}, 22);
    level.Level_Description_Title = text_of(title);
    Node& box = kit::layer(option, "Challenges Box");
    Node& mirror = kit::label(box, "Description Challenges", "", {200, 250}, {370, 60}, 18,
                              Vec4(0.8f, 0.8f, 0.7f, 1));
    level.Level_Description_Challenges = text_of(mirror);

    Node& detail =
        kit::label(option, "detail", "", {200, 320}, {370, 70}, 16, Vec4(0.75f, 0.75f, 0.75f, 1));
    detail.add_component<UITextTypeWriter>().time = 0.03f;
    Node& hint = kit::label(option, "Hint", "Touch a card, then START.", {200, 380}, {370, 40}, 18,
                            Vec4(0.7f, 0.7f, 0.7f, 1));
    hint.add_component<TypeWriteScript>().time = 0.05f;

    Node& panel = kit::layer(option, "Race Panel");
    // StartGame sits on the race panel itself, so the start button and its target are shown and
    // hidden together.
    auto& start = panel.add_component<StartGame>();
    start.level = s.level;
    Node& button = kit::button(panel, "Start", "START", {200, 480}, {260, 90}, start, "startLevel");
    button.get_component<engine::Image>()->color = Vec4(0.75f, 0.42f, 0.12f, 0.95f);
    level.StartRaceButton = &button;
    // Off until a card shows it, so START can't be pressed before a level is picked.
    panel.set_active(false);
    s.racePanel = &panel;
}

void loading_panel(Node& canvas, LevelScript& level) {
    Node& panel = kit::backdrop(canvas, "Loading Pannel", Vec4(0.08f, 0.07f, 0.06f, 1));
    kit::label(panel, "Loading", "LOADING", {640, 330}, {600, 80}, 56, kGold);
    Node& track =
        kit::image(panel, "Loading Bar", {640, 430}, {700, 30}, Vec4(0.2f, 0.2f, 0.2f, 1));
    auto& bar = track.add_component<engine::Slider>();
    Node& fill = kit::image(track, "Fill", {350, 15}, {700, 30}, kGold);
    // The bar only displays progress, so its fill takes no touches and the slider below is not
    // interactable.
    fill.get_component<engine::Image>()->raycast_target = false;
    bar.fill_rect = fill.get_component<engine::UiRect>();
    // The bar is full at 96, not at 100, so values must be written on that scale: 48 fills half of
    // it.
    bar.set_range(0, 96);
    bar.interactable = false;
    level.loadingBar = &bar;
    level.percentageText = text_of(kit::label(panel, "Percentage", "", {640, 490}, {300, 50}, 32));
    build_loading_dots(panel, 560);
    panel.set_active(false);
    level.LoadingPannel = &panel;
}

void side_panels(Node& canvas, LevelsLockCode& locks) {
    // Here the panel's closing is handed to the lock component's FreeCash_Close, while the garage
    // uses the form without a target.
    locks.FreeCash_Pannel = build_free_cash_panel(canvas, locks, "FreeCash_Close").panel;

    Node& offline = kit::backdrop(canvas, "Internet Avaliability", Vec4(0, 0, 0, 0.6f));
    kit::image(offline, "Card", {640, 400}, {560, 300}, kCard);
    kit::label(offline, "Title", "NO INTERNET", {640, 300}, {500, 60}, 40, kGold);
    // OK is bound to a ClosePanel on this panel, so the lock component needs no closing method for
    // it.
    auto& close = offline.add_component<ClosePanel>();
    kit::button(offline, "Back Internet", "OK", {640, 480}, {180, 64}, close, "Close");
    offline.set_active(false);
    locks.InternetAvaliability = &offline;
}

}  // namespace

void build_level_selection() {
    Node& cam = engine::create_node("Camera");
    auto& camera = cam.add_component<engine::Camera>();
    camera.clear_flags = engine::ClearFlags::SolidColor;
    camera.background_color = Vec4(0.1f, 0.08f, 0.07f, 1);
    cam.set_tag(tags::MainCamera);

    Node& root = engine::create_node("Level Screen");
    Screen s;
    s.level = &root.add_component<LevelScript>();
    s.locks = &root.add_component<LevelsLockCode>();
    // The lock component works together with the level script, so it gets the link before any of
    // the interface is built.
    s.locks->sl = s.level;
    s.level->Click = engine::clip_synth::click("Click");
    // Must exist before the cards, since each card copies this pointer for its touch sound.
    s.click = &build_click_sound(&root);

    Node& canvas = kit::canvas("Level Canvas", 0);
    canvas.set_tag(tags::UICanvas);
    Node& gui = kit::layer(canvas, "Level GUI");
    // The start label, the loading panel and the side panels hang from the canvas instead, so they
    // can still show when this layer is switched off.
    s.locks->LevelGUI = &gui;
    top_bar(gui, *s.level, *s.locks);
    level_details(gui, s);
    s.level->Pannel = &level_grid(gui, s);
    build_level_promotions(gui);

    Node& starting =
        kit::label(canvas, "Start Animation", "NEXT RACE", {640, 400}, {800, 100}, 64, kGold);
    s.locks->startAnimation = &starting;
    loading_panel(canvas, *s.level);
    side_panels(canvas, *s.locks);
}

}  // namespace content
