/*
 * Builds the race interface on three canvases: the HUD and the drift score at sort order 1, and
 * the pause, no-internet and level panels at 10, so an open panel covers both. Each helper creates
 * its nodes, binds the buttons to methods by name and stores pointers in the RaceHud for other
 * code to show, hide or write to. The level number and coin count are read from the saved keys
 * during building, so a later change to a key does not alter these texts by itself. The HUD layer,
 * banner and panels start hidden.
 */
#include "content/hud/race_hud.h"

#include "content/hud/sprites.h"
#include "content/hud/ui_kit.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/SavedKeys.h"
#include "game/front_end/Career.h"
#include "game/player_car/DriftManager.h"
#include "game/race/ButtonsCode.h"
#include "game/race/CameraEffects.h"
#include "game/race/SelectLevel.h"

namespace content {

using engine::Node;
using engine::Vec2;
using engine::Vec4;
namespace kit = ui_kit;

namespace {

// The shade's alpha of 0.78 lets the race show through behind a panel, while the panel colour at
// 0.96 is nearly opaque.
const Vec4 kShade{0.02f, 0.03f, 0.05f, 0.78f};
const Vec4 kPanel{0.08f, 0.1f, 0.14f, 0.96f};
const Vec4 kGold{0.95f, 0.75f, 0.3f, 1};
// Dimmed and deaf to touches until the controller enables it.
const Vec4 kNosDimmed{0.45f, 0.45f, 0.5f, 0.6f};

// Level n reads entry n-1. The array size is fixed by kLevelCount, so a raised count without a new
// string still compiles and leaves a null entry, which the labels would then turn into a
// std::string.
const char* const kRules[career::kLevelCount] = {
    "Reach The Finish Line On Time.",
    "Race with 2 opponents & last player will be eliminated by time 20s.",
    "Cross check point within 25s.",
    "Complete a Lap & can hit with road fance only 3 time.",
    "Defeat the Boss Car with Same Speed and Power.",
    "Complete a Lap & make 100 drift point with 3 opponents. ",
    "Race with 4 opponents.",
    "Race with 4 opponents & last player will be eliminated by time 20s.",
    "Race with Boss Opponent .",
    "Race with 2 opponents in Mud Road.",
    "Race with 4 opponents & last player will be eliminated by time 20s.",
    "Race with 3 opponents.",
    "Race with 1 opponent and same speed.",
    "Complete a Lap & make 500 drift point with 3 opponents.",
    "Race with 1 opponent with same car and same speed.",
};

// Level 3 gives "LEVEL 3"; the 0 read when no level is saved gives "FREE DRIVE".
std::string level_title(int level) {
    return career::is_level(level) ? "LEVEL " + std::to_string(level) : "FREE DRIVE";
}

void build_hud(Node& canvas, RaceHud& out, ButtonsCode& controller) {
    Node& hud = kit::layer(canvas, "HUD");
    kit::button(hud, "Pause", "II", {60, 50}, {80, 70}, controller, "Pause");
    kit::image(hud, "Coin Icon", {170, 50}, {44, 44}, kGold, sprites::disc());
    // Typed once here; later changes go through the text pointer kept in out.coins.
    Node& coins = kit::label(hud, "Coins", std::to_string(engine::Prefs::get_int(keys::Coins, 0)),
                             {255, 50}, {120, 50}, 30, kGold);
    coins.get_component<engine::Text>()->alignment = engine::TextAnchor::MiddleLeft;
    Node& nos = kit::image(hud, "NOS Button", {1010, 520}, {100, 100}, kNosDimmed, sprites::disc());
    nos.add_component<engine::Button>().on_click.add_binding(&controller, "NOSHandler");
    // The centre is measured from the parent's corner, so {50, 50} is the middle of the 100 x 100
    // button.
    kit::label(nos, "Label", "BOOST", {50, 50}, {100, 40}, 20);
    auto* image = nos.get_component<engine::Image>();
    // The click is already bound, but with this off the image catches no touch, and the caption
    // takes none either.
    image->raycast_target = false;
    hud.set_active(false);
    out.hud = &hud;
    out.coins = coins.get_component<engine::Text>();
    out.nos = image;
}

void build_pause_panel(Node& canvas, RaceHud& out, ButtonsCode& controller) {
    Node& panel = kit::backdrop(canvas, "Pause Panel", kShade);
    kit::image(panel, "Frame", {640, 400}, {640, 560}, kPanel);
    kit::label(panel, "Title", "PAUSED", {640, 170}, {600, 70}, 48, kGold);
    const int level = engine::Prefs::get_int(keys::StartRace, 0);
    // Typed here; the tutorial's start chain writes its own title and description into them.
    kit::label(panel, "Level Title", level_title(level), {640, 240}, {600, 40}, 28);
    kit::label(panel, "Level Description", "", {640, 285}, {600, 40}, 20);
    Node& rules = kit::layer(panel, "Level Rules");
    // Counts from 1 so that the entries are pushed in level order, level 1 at index 0. Each rule
    // sits exactly where the empty Level Description is, so they all start hidden; two shown
    // together would overlap.
    for (int n = 1; n <= career::kLevelCount; ++n) {
        Node& rule = kit::label(rules, "Level " + std::to_string(n) + " Rule", level_rule(n),
                                {640, 285}, {600, 40}, 20);
        rule.set_active(false);
        out.level_rules.push_back(&rule);
    }
    kit::button(panel, "Resume", "RESUME", {640, 380}, {300, 70}, controller, "Resume");
    kit::button(panel, "Restart", "RESTART", {640, 465}, {300, 70}, controller, "Restart");
    kit::button(panel, "Main Menu", "MAIN MENU", {640, 550}, {300, 70}, controller, "MainMenu");
    // The settings panel opens over the pause panel from here.
    out.settings_slot = &kit::layer(panel, "Settings Slot");
    panel.set_active(false);
    out.pause_panel = &panel;
}

void build_no_internet(Node& canvas, RaceHud& out, ButtonsCode& controller) {
    Node& panel = kit::backdrop(canvas, "No Internet Panel", kShade);
    kit::image(panel, "Frame", {640, 400}, {560, 260}, kPanel);
    kit::label(panel, "Message", "No internet connection.", {640, 360}, {520, 60}, 30);
    kit::button(panel, "Back Internet", "OK", {640, 450}, {200, 64}, controller, "Back_Internet");
    panel.set_active(false);
    out.no_internet = &panel;
}

void build_levels_panel(Node& canvas, RaceHud& out, SelectLevel& activator, CameraEffects& fx) {
    const int level = engine::Prefs::get_int(keys::StartRace, 0);
    Node& panel = kit::backdrop(canvas, "Levels Panel", kPanel);
    // Close hides the node its component sits on, so the component has to be on the panel itself,
    // not on the Play button.
    auto& close = panel.add_component<ClosePanel>();
    kit::label(panel, "Title", level_title(level), {640, 260}, {800, 80}, 56, kGold);
    kit::label(panel, "Rule", level_rule(level), {640, 350}, {1000, 50}, 28);
    // One click does two jobs: playGame on the camera effects, bound first by the builder, and
    // then Close on the panel.
    Node& play = kit::button(panel, "Play", "PLAY", {640, 480}, {300, 80}, fx, "playGame");
    play.get_component<engine::Button>()->on_click.add_binding(&close, "Close");
    kit::button(panel, "Back", "BACK", {640, 580}, {220, 64}, activator, "Back");
    panel.set_active(false);
    out.levels_panel = &panel;
}

// The drift level's scoring: the total at the top, the drift in progress with its multiplier
// below it while the car slides, and the failed sign after a fence contact. The drift level's
// director switches the scoring on.
DriftManager& build_drift_hud(Node& layer) {
    auto& m = layer.add_component<DriftManager>();
    // Switches off only the component; its layer stays active, so the director needs to enable
    // just the manager.
    m.set_enabled(false);
    m.totalDriftScoreText =
        kit::label(layer, "Total Drift Score", "", {640, 110}, {400, 50}, 34, kGold)
            .get_component<engine::Text>();
    // The score and its multiplier have a layer of their own, so they can be hidden together while
    // the total stays on screen.
    Node& panel = kit::layer(layer, "Drift Score Menu");
    m.driftScoreText = kit::label(panel, "Drift Score", "0", {640, 170}, {300, 50}, 40)
                           .get_component<engine::Text>();
    m.driftFactorText = kit::label(panel, "Drift Factor", "1x", {640, 215}, {200, 40}, 28, kGold)
                            .get_component<engine::Text>();
    panel.set_active(false);
    m.driftScoreMenu = &panel;
    // Shares the centre {640, 170} with the drift score but is not a child of its menu, so it can
    // show while the menu is hidden.
    Node& failed = kit::label(layer, "Drift Failed", "DRIFT FAILED", {640, 170}, {400, 50}, 36,
                              Vec4(1, 0.25f, 0.2f, 1));
    failed.set_active(false);
    m.DriftFailed = &failed;
    return m;
}

}  // namespace

// The range check comes before the index: 15 reads kRules[14], while 0 or 16 gives an empty
// string, never null, so callers can build a std::string from the result.
const char* level_rule(int level) { return career::is_level(level) ? kRules[level - 1] : ""; }

RaceHud build_race_hud(ButtonsCode& controller, SelectLevel& activator, CameraEffects& effects) {
    RaceHud out;
    Node& hud = kit::canvas("Race HUD", 1);
    build_hud(hud, out, controller);
    // A child of the canvas and not of the HUD layer, so the banner can show while that layer is
    // still off.
    Node& banner =
        kit::label(hud, "Level Banner", level_title(engine::Prefs::get_int(keys::StartRace, 0)),
                   {640, 50}, {400, 50}, 30, kGold);
    banner.set_active(false);
    out.level_banner = &banner;

    Node& drift = kit::canvas("Drift Canvas", 1);
    out.drift_canvas = &drift;
    out.drift_manager = &build_drift_hud(kit::layer(drift, "Drift Score"));

    // The three panels share this canvas, and each is hidden through its own node, so the canvas
    // itself stays active.
    Node& panels = kit::canvas("Race Panels", 10);
    build_pause_panel(panels, out, controller);
    build_no_internet(panels, out, controller);
    build_levels_panel(panels, out, activator, effects);
    return out;
}

}  // namespace content
