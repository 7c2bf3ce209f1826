/*
 * Casts a ray each physics step and turns the result into a pedal state and shared flags, which
 * the frame update uses to set the car's steering angles.
 */
#include "game/player_car/Raycast_L.h"

#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_UIController.h"

void Raycast_L::ResetShared() { Check_Right1 = Check_Right2 = Check_Right3 = Steer_Speed = false; }

void Raycast_L::Press(bool on) {
    holding_ = on;
    if (!KEY) return;
    if (auto* pedal = KEY->get_component<Olvex_UIController>()) pedal->pressing = on;
}

void Raycast_L::on_physics_step() {
    const engine::Transform& t = transform();
    if (engine::physics::raycast(t.position(), t.forward(), RayCastValue, layerMask)) {
        Press(true);
        Steer_Speed = true;
        Check_Right3 = false;
    } else {
        Steer_Speed = false;
        Check_Right3 = true;
        Press(false);
    }
}

void Raycast_L::on_switch_off() {
    // Only a ray that is holding the pedal releases it, so switching off an idle one does not
    // cancel another's press.
    if (holding_) Press(false);
}

void Raycast_L::on_frame() {
    Olvex_CarControllerV3* car = Car ? Car->get_component<Olvex_CarControllerV3>() : nullptr;
    if (Steer_Speed && car) {
        car->steerAngle = S_Angle_A;
        car->highspeedsteerAngle = S_Angle_B;
    }
    if (!Check_Right1) return;
    // Lowering the flag here does not skip the reset below, which can still run this one last
    // time.
    if (Check_Right2) Check_Right1 = false;
    if (Check_Right3) {
        Steer_Speed = false;
        if (car) car->steerAngle = car->highspeedsteerAngle = 40;
    }
}
