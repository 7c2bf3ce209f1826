/*
 * Runs the race start as a chain of named delayed calls. Each step switches scene objects through
 * links and schedules what follows, so the order of events lies in the delays. CarBoost, set on
 * the first frame, decides later how the NOS hand-over ends.
 */
#include "game/race/GameStart.h"

#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "game/common/SceneLinks.h"
#include "game/player_car/Olvex_UIController.h"
#include "game/player_car/Press_Gas_Brake.h"

void GameStart::on_first_frame() {
    current = this;
    CarBoost = true;
    links::set_active(OlvexCamera, true);
    links::set_active(Start321, true);
    engine::Time::set_time_scale(1);
    call_later("T1", 4);
    call_later("ShowCars", 0.1);
}

void GameStart::ShowCars() {
    engine::Time::set_time_scale(1);
    // Each entry is tested against the list size first, so a level with one lap text or none still
    // starts.
    if (!Laps.empty()) links::set_active(Laps[0], true);
    if (Laps.size() > 1) links::set_active(Laps[1], false);
    WakeOpponents(4);
    links::set_active(Car, true);
}

void GameStart::T1() {
    call_later("T2", 1.5);
    // Counted from T1, not from T2: T2 runs at 4 + 1.5 = 5.5 s and T3 at 4 + 5 = 9 s, so the
    // pedals pressed in T2 are held for 3.5 s.
    call_later("T3", 5);
}

void GameStart::T2() {
    links::set_active(MapCamera, true);
    links::set_active(Control, true);
    if (auto* body = PlayerBody()) body->set_kinematic(false);
    links::set_active(G_Time, true);
    links::set_active(Next, true);
    if (Olvex_UIController* gas = Gas.get()) gas->pressing = true;
    PressNos(true);
    SetTopSpeeds(4, 1);
    DriveOpponents(4, false);
    call_later("ShowChaseCamera", 0);
    call_later("Boost_ON", 4);
}

void GameStart::ShowChaseCamera() {
    links::set_active(Start321, false);
    EnableCamera();
    links::set_active(OlvexCamera, true);
}

void GameStart::T3() {
    // With CarBoost false the gas stays pressed and T3 does no more than release the NOS.
    if (CarBoost) {
        for (const auto& fx : NOS_Effect) links::set_active(fx, false);
        if (engine::Component* boost = nosBoost.get()) boost->set_enabled(true);
        if (Olvex_UIController* gas = Gas.get()) gas->pressing = false;
    }
    PressNos(false);
}

void GameStart::Boost_ON() { Press_Gas_Brake::BoostEffect = true; }
