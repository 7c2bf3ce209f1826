/*
 * Keeps the steering scheme in three preference keys, written one-hot by WriteScheme and read back
 * by Scheme, and shows it on screen. The scheme setters save and raise Control_Change; on_frame
 * then applies the saved state through resetAutoControl or ApplyManual. setLinks is a separate
 * step that points the aggregator at the pedals of the current scheme, at the start and after
 * controllerBtnScript.
 */
#include "game/player_car/Control.h"

#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/player_car/Olvex_MobileButtons.h"
#include "game/player_car/Olvex_Settings.h"
#include "game/player_car/Olvex_UIController.h"

using engine::Prefs;

namespace {

Olvex_Settings& settings() { return *Olvex_Settings::Load(); }

// An unassigned node gives a null link rather than a call on nothing.
engine::Ref<Olvex_UIController> pedal(engine::Ref<engine::Node>& n) {
    return n ? n->get_component<Olvex_UIController>() : nullptr;
}

bool automatic() { return Prefs::get_int(keys::Auto_Control, 1) == 1; }

}  // namespace

// With nothing saved, Scheme(1) returns kTilt and Scheme(0) returns -1. The wheel wins over both
// others, and buttons_before_tilt matters only when the tilt and button keys are both 1.
int Control::Scheme(int tilt_default, bool buttons_before_tilt) {
    if (Prefs::get_int(keys::Control1, 0) == 1) return kWheel;
    const bool tilt = Prefs::get_int(keys::Control2, tilt_default) == 1;
    const bool buttons = Prefs::get_int(keys::Control3, 0) == 1;
    if (buttons && buttons_before_tilt) return kButtons;
    if (tilt) return kTilt;
    if (buttons) return kButtons;
    return -1;
}

// Every writer raises the re-apply flag first, then saves the one-hot scheme and the flags.
void Control::WriteScheme(int scheme, bool steering_wheel, bool tilt) {
    Control_Change = true;
    // Marks that a scheme has been saved, which keeps on_first_frame from writing the tilt default
    // over it at the next start.
    Prefs::set_int(keys::Controls, 1);
    Prefs::set_int(keys::Control1, scheme == kWheel ? 1 : 0);
    Prefs::set_int(keys::Control2, scheme == kTilt ? 1 : 0);
    Prefs::set_int(keys::Control3, scheme == kButtons ? 1 : 0);
    settings().useSteeringWheelForSteering = steering_wheel;
    settings().useAccelerometerForSteering = tilt;
}

void Control::SetSteeringAuto() {
    WriteScheme(kWheel, true, false);
    links::set_active(ManualBreak, false);
    links::set_active(ManualRightBreak, false);
}

void Control::SetSteeringManual() {
    WriteScheme(kWheel, true, false);
    engine::Time::set_time_scale(1);
}

void Control::SetTiltAuto() {
    WriteScheme(kTilt, false, true);
    // setLinks writes the same link with tNOSbtnAuto or tNOSbtnManual under the tilt scheme, so
    // whichever of the two runs last decides the NOS pedal.
    if (setbtn) setbtn->NOSButton = pedal(nosrightfull);
}

void Control::SetTiltManual() {
    WriteScheme(kTilt, false, true);
    engine::Time::set_time_scale(1);
}

void Control::SetAcceleorometerAuto() { WriteScheme(kButtons, false, false); }

void Control::SetAcceleorometerManual() {
    WriteScheme(kButtons, false, false);
    engine::Time::set_time_scale(1);
}

void Control::WriteAuto(int scheme) {
    if (scheme == kWheel) SetSteeringAuto();
    if (scheme == kTilt) SetTiltAuto();
    if (scheme == kButtons) SetAcceleorometerAuto();
}

void Control::WriteManual(int scheme) {
    if (scheme == kWheel) SetSteeringManual();
    if (scheme == kTilt) SetTiltManual();
    if (scheme == kButtons) SetAcceleorometerManual();
}

// An index outside the list hides every entry; null entries are skipped but still take up their
// position.
void Control::ShowOnly(std::vector<engine::Ref<engine::Node>>& list, int index) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->set_active(static_cast<int>(i) == index);
}

void Control::on_first_frame() {
    // Raised even when a scheme is already saved, so that the first on_frame builds the panels
    // from it.
    Control_Change = true;
    if (Prefs::get_int(keys::Controls, 0) != 1) {
        const int a = Prefs::get_int(keys::Auto_Control, 1);
        if (a == 1) SetTiltAuto();
        if (a == 0) SetTiltManual();
    }
    const int a = Prefs::get_int(keys::Auto_Control, 1);
    if (a == 1) {
        links::set_active(convertmanualbtn, true);
        links::set_active(convertautobtn, false);
    } else if (a == 0) {
        links::set_active(convertautobtn, true);
        links::set_active(convertmanualbtn, false);
    }
    for (auto& panel : ControlGUI) {
        if (!panel || panel->child_count() < 2) continue;
        // Child 0 is the automatic half of a panel and child 1 the manual half, so exactly one of
        // them is shown.
        panel->child(0)->set_active(a != 0);
        panel->child(1)->set_active(a == 0);
    }
    // Comes after the default scheme is saved: before that, Scheme(0) could return -1 and no pedal
    // would be linked.
    setLinks();
}

void Control::setLinks() {
    if (!setbtn) return;
    Olvex_MobileButtons& b = *setbtn;
    const bool a = automatic();
    // An absent tilt key reads as 0 here, so with no scheme saved the existing links stay as they
    // are.
    switch (Scheme(0)) {
        case kWheel:
            b.brakeButton = pedal(a ? sAutoBreak : sManualBreak);
            b.NOSButton = pedal(a ? sNOSbtnAuto : sNOSbtnManual);
            break;
        case kButtons:
            if (a) {
                // The buttons panel with automatic gas is the one case that links two brake
                // pedals.
                b.brakeButton = pedal(aAutoBreakLeft);
                b.brakeButton2 = pedal(aAutoBreakRight);
                b.NOSButton = pedal(aNOSbtnAuo);
            } else {
                b.brakeButton = pedal(aManualBreak);
                b.NOSButton = pedal(aNOSbtnManual);
            }
            break;
        case kTilt:
            b.brakeButton = pedal(a ? tAutoBreak : tManualBreak);
            b.NOSButton = pedal(a ? tNOSbtnAuto : tNOSbtnManual);
            break;
        default: break;
    }
}

void Control::resetAutoControl() {
    const int scheme = Scheme(1);
    // Without a scheme the method leaves before lowering Control_Change, so the request stays
    // pending.
    if (scheme < 0) return;
    ShowOnly(CB, scheme);
    links::set_active(Manual_SteeringBtn, false);
    links::set_active(Manual_TitlBtn, false);
    links::set_active(Manual_ButtonsBtn, false);
    ShowOnly(ControlGUI, scheme);
    WriteAuto(scheme);
    // Must follow WriteAuto, whose setters raise the flag again; lowered earlier, it would make
    // on_frame rebuild the panels every frame.
    Control_Change = false;
}

void Control::ApplyManual(int scheme) {
    links::set_active(Manual_SteeringBtn, scheme == kWheel);
    links::set_active(Manual_TitlBtn, scheme == kTilt);
    links::set_active(Manual_ButtonsBtn, scheme == kButtons);
    if (scheme == kButtons) links::set_active(aManualBreak, true);
    ShowOnly(ControlGUI, scheme);
    WriteManual(scheme);
    engine::Time::set_time_scale(1);
    Control_Change = false;
}

void Control::on_frame() {
    if (!Control_Change) return;
    const int a = Prefs::get_int(keys::Auto_Control, 1);
    if (a == 1) resetAutoControl();
    // Manual gas is applied only for a saved 0; a value other than 0 or 1 applies nothing and
    // leaves the flag raised.
    if (a != 0) return;
    const int scheme = Scheme(1);
    if (scheme >= 0) ApplyManual(scheme);
}

void Control::controllerBtnScript() {
    if (Prefs::get_int(keys::EndTutorial, 0) != 1) return;
    const int scheme = Scheme(1);
    if (scheme < 0) {
        setLinks();
        return;
    }
    const int next = (scheme + 1) % 3;  // wheel -> tilt -> buttons -> wheel
    // The keys are saved before resetAutoControl and setLinks run, because both find the new
    // scheme by reading them back.
    Prefs::set_int(keys::Control1, next == kWheel ? 1 : 0);
    Prefs::set_int(keys::Control2, next == kTilt ? 1 : 0);
    Prefs::set_int(keys::Control3, next == kButtons ? 1 : 0);
    Control_Change = true;
    resetAutoControl();
    setLinks();
}

// Saves the gas mode, then rewrites the current scheme; the raised Control_Change lets on_frame
// swap the panels.
void Control::AutoControl() {
    Prefs::set_int(keys::Auto_Control, 1);
    const int scheme = Scheme(1);
    WriteAuto(scheme);
}

void Control::Manual() {
    Prefs::set_int(keys::Auto_Control, 0);
    const int scheme = Scheme(1);
    WriteManual(scheme);
}

void Control::disableTutorialControl() {
    if (Prefs::get_int(keys::EndTutorial, 0) == 0) links::set_active(controlBtn, false);
}
