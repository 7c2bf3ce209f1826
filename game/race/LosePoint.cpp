/*
 * Plays out a loss in three delayed steps once the player's car enters. Each step schedules the
 * next, and the last one freezes time.
 */
#include "game/race/LosePoint.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "game/common/SceneLinks.h"
#include "game/race/DestroyEnemy.h"
#include "game/race/RaceGate.h"

void LosePoint::on_trigger_begin(engine::Collider& other) {
    if (!RaceGate::IsPlayer(other)) return;
    // The box goes off before the delay, so that a further entry cannot start the chain a second
    // time.
    if (engine::Node* n = Lose_Point.get())
        if (auto* box = n->get_component<engine::BoxCollider>()) box->set_enabled(false);
    call_later("T1", 0.5);
}

void LosePoint::T1() {
    links::set_active(MapCamera, false);
    links::set_active(ControlPannel, false);
    links::set_active(YouLose, true);
    call_later("T2", 3);
}

void LosePoint::T2() {
    DestroyEnemy::Enemy = true;
    engine::AudioListener::set_pause(true);
    links::set_active(Varnok, false);
    links::set_active(Track1, false);
    links::set_active(Track_Env, false);
    links::set_active(GameOver, true);
    links::set_active(YouLose, false);
    call_later("ShowAds", 0.2);
}

// Reached 0.5 + 3 + 0.2 = 3.7 s after the entry; no step of this chain follows the freeze.
void LosePoint::ShowAds() { engine::Time::set_time_scale(0); }
