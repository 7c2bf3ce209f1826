/*
 * Gives the result panels of the timed and elimination rules their way out, since they cover the
 * pause button. It finds each level's panel through its RaceDirector and adds two buttons bound to
 * the shared controller.
 */
#include "content/levels/rules_result_buttons.h"

#include "content/hud/ui_kit.h"
#include "game/race/ButtonsCode.h"
#include "game/race/CheckPoints_Time.h"
#include "game/race/CheckPoints_Time_C10.h"
#include "game/race/GameTime.h"
#include "game/race/RaceDirector.h"
#include "game/race/TimeTOEliminate.h"

namespace content {

using engine::Node;
namespace kit = ui_kit;

namespace {

// Below the result rows and the elimination table.
constexpr float kRow = 610;

}  // namespace

// The race clock is asked first; a clock node without a GameTime falls through to the rule timer,
// whose component type tells which field holds the panel.
Node* rules_result_panel(const RaceDirector& d) {
    if (Node* n = d.G_Time.get())
        if (auto* c = n->get_component<GameTime>()) return c->GameOverPanel.get();
    Node* t = d.Timer.get();
    if (!t) return nullptr;
    if (auto* c = t->get_component<CheckPoints_Time>()) return c->GameOver.get();
    if (auto* c = t->get_component<CheckPoints_Time_C10>()) return c->GameOver.get();
    if (auto* c = t->get_component<TimeTOEliminate>()) return c->GameOverPannel.get();
    return nullptr;
}

void add_rules_result_buttons(Node& levels, ButtonsCode& controller) {
    for (int i = 0; i < levels.child_count(); ++i) {
        const auto* d = levels.child(i)->get_component<RaceDirector>();
        Node* panel = d ? rules_result_panel(*d) : nullptr;
        // The search for an existing Restart keeps a repeated call from stacking a second pair of
        // buttons.
        if (!panel || panel->find_child("Restart")) continue;
        kit::button(*panel, "Restart", "RESTART", {500, kRow}, {260, 70}, controller, "Restart");
        kit::button(*panel, "Main Menu", "MAIN MENU", {780, kRow}, {260, 70}, controller,
                    "MainMenu");
    }
}

}  // namespace content
