/*
 * Teaches one scheme's on-screen controls step by step, then reloads the race scene. The first
 * frame shows the full control set if the tutorial is marked done; otherwise it queues the message
 * and StopGame, which opens the scheme choice. After that a loop runs: a tutorial method clears
 * what was just taught and queues its change method, whose ShowNext reveals the next control.
 * currentControl holds the place in the loop, and going past the list's end finishes the tutorial.
 */
#include "game/front_end/TutorialScript.h"

#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/front_end/Career.h"
#include "game/race/ButtonsCode.h"

using engine::Prefs;

namespace {

constexpr const char* kPlayScene = "PlayScene";

// The last child is taken as the glow, so a child added after it would be switched in its place.
// Null for a control without children.
engine::Node* glow_of(engine::Node& control) {
    const int n = control.child_count();
    return n > 0 ? control.child(n - 1) : nullptr;
}

}  // namespace

void TutorialScript::on_first_frame() {
    // Static, so it would otherwise keep its value from an earlier load of the scene.
    currentControl = 0;
    if (Prefs::get_int(keys::EndTutorial, 0) == 1) {
        node().set_active(false);
        loadFullGUI();
        return;
    }
    links::set_active(massage, true);
    call_later("removeMassage", 2);
    // Both delays count from this frame, so StopGame comes 2 seconds after the message goes.
    call_later("StopGame", 4);
}

void TutorialScript::removeMassage() { links::set_active(massage, false); }

void TutorialScript::StopGame() {
    links::set_active(controlDialog, true);
    links::set_active(controlBtn, true);
    links::set_active(disableGUI, false);
    if (steerWheel)
        if (auto* image = steerWheel->get_component<engine::Image>()) image->set_enabled(false);
    engine::Time::set_time_scale(0.5f);
}

void TutorialScript::buttonControlTutroial() {
    controlType = 1;
    // currentControl is already one past the control on screen: at 1, entry 0 loses its glow. At 0
    // nothing has been shown yet.
    if (currentControl > 0 && currentControl - 1 < static_cast<int>(btnGUIControl.size()))
        if (auto& c = btnGUIControl[static_cast<std::size_t>(currentControl - 1)])
            if (engine::Node* glow = glow_of(*c)) glow->set_active(false);
    call_later("changeButtonControl", 1);
    links::set_active(backStage, false);
}

void TutorialScript::steeringControlTutorial() {
    controlType = 2;
    // The whole list is hidden, so only the control that ShowNext reveals is on screen; the button
    // scheme keeps earlier controls visible.
    for (auto& c : steeringControl) links::set_active(c, false);
    call_later("changeSteerControl", 2);
    links::set_active(backStage, false);
}

void TutorialScript::tiltControlTutorial() {
    controlType = 3;
    for (auto& c : tiltControl) links::set_active(c, false);
    call_later("changeTiltControl", 2);
    links::set_active(backStage, false);
}

void TutorialScript::ShowNext(std::vector<engine::Ref<engine::Node>>& list, float time_scale,
                              const char* closing, bool reload_later) {
    // With three controls, the first three calls show entries 0 to 2 and the fourth finishes. An
    // empty list finishes at once.
    if (currentControl < static_cast<int>(list.size())) {
        if (auto& c = list[static_cast<std::size_t>(currentControl)]) {
            c->set_active(true);
            if (engine::Node* glow = glow_of(*c)) glow->set_active(true);
        }
        ++currentControl;
        links::set_active(backStage, true);
        // A scale of 0 also freezes call_later, so time must run again, as SteerTutorial::showNext
        // arranges, before the next queued change can arrive.
        engine::Time::set_time_scale(time_scale);
        return;
    }
    links::set_active(massage, true);
    if (massage && massage->child_count() > 0)
        if (auto* text = massage->child(0)->get_component<engine::Text>()) text->text = closing;
    ButtonsCode::isLevelReStart = true;
    // The delayed loadLevel below waits 4 seconds of game time, which needs a running clock.
    engine::Time::set_time_scale(1);
    // Stored before the reload, so that the new scene's first frame takes the loadFullGUI path.
    Prefs::set_int(keys::EndTutorial, 1);
    if (reload_later) {
        call_later("loadLevel", 4);
    } else {
        loadLevel();
    }
}

void TutorialScript::changeButtonControl() {
    ShowNext(btnGUIControl, 0.5f, "Now you are Perfect! Let's Start Race", true);
}
void TutorialScript::changeSteerControl() {
    ShowNext(steeringControl, 0, "Tutorial Complete Let's Start Race", false);
}
void TutorialScript::changeTiltControl() {
    ShowNext(tiltControl, 0, "Tutorial Complete Let's Start Race", false);
}

// The reload plays "StartRace"; a fresh install has none saved, which would be a race with no
// level, so the career starts at its first level then.
void TutorialScript::loadLevel() {
    if (!career::is_level(Prefs::get_int(keys::StartRace, 0))) Prefs::set_int(keys::StartRace, 1);
    engine::load_scene(kPlayScene);
}

void TutorialScript::loadFullGUI() {
    std::vector<engine::Ref<engine::Node>>* list = nullptr;
    // The keys are tested in this order and the first that holds 1 decides the list; later ones
    // are ignored.
    if (Prefs::get_int(keys::Control1, 0) == 1) {
        list = &btnGUIControl;
    } else if (Prefs::get_int(keys::Control2, 1) == 1) {
        list = &steeringControl;
    } else if (Prefs::get_int(keys::Control3, 0) == 1) {
        list = &tiltControl;
    }
    // With no scheme key at 1, otherGUI is left untouched as well.
    if (!list) return;
    for (auto& c : *list) {
        if (!c) continue;
        c->set_active(true);
        // The glow marks a control being taught, so the full set is shown without it.
        if (engine::Node* glow = glow_of(*c)) glow->set_active(false);
    }
    for (auto& o : otherGUI) links::set_active(o, true);
}

// Covers btnGUIControl alone; the steering and tilt lists stay as they are.
void TutorialScript::disableAll() {
    for (auto& c : btnGUIControl) links::set_active(c, false);
}
