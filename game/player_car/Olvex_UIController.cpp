/*
 * Turns touches into an analogue value from 0 to 1. Pointer events and OnPress only flip
 * `pressing`; on_frame then ramps `input`, which Olvex_MobileButtons polls. Until the saved
 * EndTutorial value is nonzero, a release also notifies the tutorial and the ramp is slower.
 */
#include "game/player_car/Olvex_UIController.h"

#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"
#include "game/front_end/TutorialScript.h"

Olvex_Settings& Olvex_UIController::OlvexSettings() {
    return Olvex_Settings::Cached(OlvexSettingsInstance);
}

void Olvex_UIController::OnPress(bool flag) { pressing = flag; }

engine::PointerEventMask Olvex_UIController::pointer_events() const {
    return engine::PointerEventKind::Down | engine::PointerEventKind::Up;
}

void Olvex_UIController::on_pointer_down(const engine::PointerEventData&) {
    pressing = true;
    // A press ends any slow motion or tutorial pause.
    engine::Time::set_time_scale(1);
}

void Olvex_UIController::on_pointer_up(const engine::PointerEventData&) {
    pressing = false;
    TutorialHook();
}

void Olvex_UIController::TutorialHook() {
    if (engine::Prefs::get_int(keys::EndTutorial, 0) != 0) return;
    TutorialScript* tutorial = tScript.get();
    if (!tutorial || !tutorial->node().active_in_tree()) return;
    switch (tutorial->controlType) {
        case 1: {
            const int n = node().child_count();
            // The last child serves as the highlight, so the order of children matters: the
            // tutorial is told only while that child is showing.
            engine::Node* glow = n > 0 ? node().child(n - 1) : nullptr;
            if (glow && glow->active_in_tree()) tutorial->buttonControlTutroial();
            break;
        }
        case 2: tutorial->steeringControlTutorial(); break;
        case 3: tutorial->tiltControlTutorial(); break;
        default: break;
    }
}

void Olvex_UIController::on_switch_on() { clickCounter = 0; }

void Olvex_UIController::on_switch_off() {
    // Clears the hold so that a button switched off while pressed does not come back already held.
    pressing = false;
    input = 0;
}

void Olvex_UIController::on_frame() {
    const float dt = engine::Time::delta();
    if (!pressing) {
        input -= dt * OlvexSettings().UIButtonGravity;
    } else if (engine::Prefs::get_int(keys::EndTutorial, 0) == 0) {
        // During the control tutorial a held pedal takes one second to reach full.
        input += dt;
    } else {
        // The saved part is added per frame, the sensitivity per second. With the defaults and a
        // 0.02 s frame, the first frame gives 0.5 + 0.06 = 0.56 and the second reaches full.
        input += engine::Prefs::get_float(keys::Handler, 50) * 0.01f +
                 dt * OlvexSettings().UIButtonSensitivity;
    }
    // Without the lower bound a released button would keep sinking, and the next press would have
    // to climb back to 0 first.
    input = engine::math::clamp01(input);
}
