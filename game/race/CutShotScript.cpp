/*
 * Ends the race intro as soon as it starts and hands over to the play objects. The first frame
 * picks the environment and schedules `changeShot`, which cancels pending calls, switches the
 * scene over and saves the tilt scheme. The intro's buttons reach the same switch-over by other
 * routes, and the scheme buttons share `SetScheme`, which saves three preferences and then tells
 * the linked `Control` to apply them.
 */
#include "game/race/CutShotScript.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/common/Tags.h"
#include "game/player_car/Control.h"

using engine::Prefs;

// Within 1 to 15, levels 2, 5, 8 and 12 fall through to the city; so does 0, the value read when
// "StartRace" is not saved.
CutShotScript::Environment CutShotScript::EnvironmentOf(int startRace) {
    switch (startRace) {
        case 3:
        case 6:
        case 10:
        case 11:
        case 13:
        case 15: return Environment::Desert;
        case 1:
        case 4:
        case 7:
        case 9:
        case 14: return Environment::Night;
        default: return Environment::City;
    }
}

void CutShotScript::on_first_frame() {
    Prefs::set_int(keys::Tutorial, 1);
    currentShot = 1;
    call_later("changeShot", 0);
    if (engine::Node* music = engine::find_by_tag(tags::Music))
        if (auto* source = music->get_component<engine::AudioSource>()) source->pause();
    const Environment e = EnvironmentOf(Prefs::get_int(keys::StartRace, 0));
    // Exactly one comparison is true, so the two other environments are switched off even if the
    // scene had them on.
    links::set_active(desertObj, e == Environment::Desert);
    links::set_active(nightObj, e == Environment::Night);
    links::set_active(cityObj, e == Environment::City);
}

void CutShotScript::ShowPlay() {
    links::set_active(playScene, true);
    if (engine::Node* ears = engine::find_by_tag(tags::SoundListener))
        if (auto* listener = ears->get_component<engine::AudioListener>())
            listener->set_enabled(false);
}

// One of the three values is 1 and the others 0: (0, 1, 0) is tilt.
void CutShotScript::SetScheme(int control1, int control2, int control3) {
    Prefs::set_int(keys::Control1, control1);
    Prefs::set_int(keys::Control2, control2);
    Prefs::set_int(keys::Control3, control3);
    // The keys are saved either way; without a scheme switcher nothing shows them yet.
    Control* c = controller.get();
    if (!c) return;
    c->Control_Change = true;
    // The flag is raised before this call and, for manual gas, once more after it, so the request
    // stands whatever the call does to it. With no saved key the default 1 counts as automatic.
    c->resetAutoControl();
    // The automatic layout hides the manual gas pedal; a player on manual gas gets the scheme's
    // manual layout back from the next frame's re-apply, or the car could not be driven.
    if (Prefs::get_int(keys::Auto_Control, 1) == 0) c->Control_Change = true;
}

void CutShotScript::changeShot() {
    cancel_calls();
    ShowPlay();
    links::set_active(cutShotScene, false);
    links::set_active(skipBtn, false);
    Prefs::set_int(keys::Tutorial, 1);
    SetScheme(0, 1, 0);
}

// Unlike `changeShot` this leaves the saved scheme alone, and cancelling the calls keeps a pending
// `changeShot` from resetting it to tilt.
void CutShotScript::skipStart() {
    ShowPlay();
    links::set_active(cutShotScene, false);
    links::set_active(skipBtn, false);
    Prefs::set_int(keys::Tutorial, 1);
    cancel_calls();
}

void CutShotScript::playNextAnimation() {
    links::set_active(controlSelection, false);
    Prefs::set_int(keys::Tutorial, 1);
    changeShot();
}

// The intro scene stays as it is and pending calls are not cancelled here.
void CutShotScript::startGame() {
    ShowPlay();
    links::set_active(skipBtn, false);
}

void CutShotScript::setTouchBtn() { SetScheme(0, 1, 0); }
void CutShotScript::setButtonBtn() { SetScheme(0, 0, 1); }
void CutShotScript::setSteeringBtn() { SetScheme(1, 0, 0); }
