/*
 * Plays the win sequence as a timed chain: the player's contact queues T1 with no delay, T1 swaps
 * cameras and listeners and queues T2 after 4 s, and T2 swaps the win sign for the result panel
 * and queues ShowAds 0.2 s later. The steps are linked by name through call_later, so renaming a
 * method means changing its string too.
 */
#include "game/race/FinishPoint.h"

#include "engine/audio/audio_listener.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/race/RaceGate.h"

namespace {
void listener(const engine::Ref<engine::Node>& n, bool on) {
    if (engine::Node* node = n.get())
        if (auto* l = node->get_component<engine::AudioListener>()) l->set_enabled(on);
}
}  // namespace

void FinishPoint::on_first_frame() {
    // Counts each start of this component, whether or not the player ever arrives.
    engine::Prefs::set_int(keys::deathCount, engine::Prefs::get_int(keys::deathCount, 0) + 1);
}

void FinishPoint::on_trigger_begin(engine::Collider& other) {
    if (!RaceGate::IsPlayer(other)) return;
    if (engine::Node* gate = Finsih_Point.get())
        if (auto* box = gate->get_component<engine::BoxCollider>()) box->set_enabled(false);
    links::set_active(Finish_Particle, true);
    // A guard separate from the collider switch, so a further contact replays the sequence but
    // pays nothing: with 500 saved and Score 200, Coins becomes 700 once.
    if (Score_Check) {
        Score_Check = false;
        engine::Prefs::set_int(keys::Coins, engine::Prefs::get_int(keys::Coins, 0) + Score);
    }
    call_later("T1", 0);
}

void FinishPoint::T1() {
    listener(AudioListener1, false);
    listener(AudioListener2, true);
    links::set_active(Olvex_MainCamera, false);
    links::set_active(End_Camera, true);
    links::set_active(MapCamera, false);
    links::set_active(ControlPannel, false);
    links::set_active(YouWin, true);
    call_later("T2", 4);
}

void FinishPoint::T2() {
    links::set_active(Finish_Particle, false);
    engine::AudioListener::set_pause(true);
    links::set_active(Varnok, false);
    links::set_active(LevelComplete, true);
    links::set_active(YouWin, false);
    links::set_active(Track1, false);
    links::set_active(Track_Env, false);
    call_later("ShowAds", 0.2);
}

// Hides the gate and nothing more, about 4.2 s after T1.
void FinishPoint::ShowAds() { links::set_active(Finsih_Point, false); }
