/*
 * Runs the timed start of the tutorial level. The car's control is held off from waking, and the
 * first frame shows the countdown and queues T1 for 4 seconds later. T1 poses the camera pivot,
 * frees the car's body and queues T2, which 1.5 seconds later gives the player control, 5.5
 * seconds after the start. Continue enters the same chain again at T1. The car's parts are looked
 * up through Car at each use, and a missing one is skipped.
 */
#include "game/front_end/Tutorial.h"

#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/common/SceneLinks.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_UIController.h"
#include "game/player_car/Press_Gas_Brake.h"
#include "game/race/ButtonsCode.h"

namespace {

void enable(const engine::Ref<engine::Component>& c, bool on) {
    if (engine::Component* component = c.get()) component->set_enabled(on);
}

// A kinematic body is not moved by forces or gravity, so the car can't drive off until the flag is
// cleared.
void release_body(const engine::Ref<engine::Node>& car) {
    if (engine::Node* n = car.get())
        if (auto* body = n->get_component<engine::RigidBody>()) body->set_kinematic(false);
}

}  // namespace

// Null when Car is empty or carries no controller, so callers must test the result.
Olvex_CarControllerV3* Tutorial::CarController() const {
    engine::Node* car = Car.get();
    return car ? car->get_component<Olvex_CarControllerV3>() : nullptr;
}

void Tutorial::EnableCamera() {
    if (engine::Node* n = OlvexCamera_Camera.get())
        if (auto* camera = n->get_component<engine::Camera>()) camera->set_enabled(true);
}

void Tutorial::on_wake() {
    if (auto* car = CarController()) car->canControl = false;
}

void Tutorial::on_first_frame() {
    if (engine::Text* t = Level_Description_Pause_no.get()) t->text = Data_Title;
    if (engine::Text* t = Level_Description_Pause.get()) t->text = Data;
    links::set_active(Arrows, true);
    // Static, so it outlives the scene object and has to be set again at each start; T3 reads it.
    CarBoost = true;
    links::set_active(OlvexCamera, true);
    if (auto* car = CarController()) car->canControl = false;
    // call_later waits in game time, so a scale left at 0 would stop the chain before T1.
    engine::Time::set_time_scale(1);
    links::set_active(Car, true);
    links::set_active(Start321, true);
    links::set_active(StartCam, false);
    call_later("T1", 4);
}

void Tutorial::T1() {
    Check = true;
    if (engine::Node* pivot = OlvexCamera_Position.get()) {
        pivot->transform().set_local_position({Position_X, Position_Y, Position_Z});
        pivot->transform().set_local_euler_angles({Rotation_X, Rotation_Y, Rotation_Z});
    }
    // Physics can act on the car from here, 1.5 seconds before T2 sets canControl and lets the
    // player drive.
    release_body(Car);
    call_later("T2", 1.5);
}

void Tutorial::T2() {
    links::set_active(MapCamera, true);
    links::set_active(Control, true);
    Olvex_CarControllerV3* car = CarController();
    if (car) car->set_enabled(true);
    links::set_active(G_Time, true);
    // The camera shift: the car goes and the chase camera takes it.
    release_body(Car);
    links::set_active(Start321, false);
    if (car) car->canControl = true;
    EnableCamera();
    links::set_active(OlvexCamera, true);
    // No race director runs here and the play-scene controller's wake clears the flag, so the
    // steering is handed over with the car, as the directors do at the end of their chains.
    ButtonsCode::playerCarControl = true;
}

// Withdraws control only; the body keeps its state. The time scale isn't touched either, so the
// wait for T1 runs only while game time does.
void Tutorial::Continue() {
    links::set_active(Start321, true);
    if (auto* car = CarController()) car->canControl = false;
    links::set_active(StartCam, false);
    links::set_active(Challenge_Pannel, false);
    call_later("T1", 4);
}

void Tutorial::AI_Check() { engine::Time::set_time_scale(1); }

void Tutorial::T2_() { EnableCamera(); }

// The effects are reset only while the launch boost is on; the NOS button's pressed state is
// cleared either way.
void Tutorial::T3() {
    if (CarBoost) {
        enable(carSpeed, true);
        for (const auto& fx : NOS_Effect) links::set_active(fx, false);
        links::set_active(CameraSpeedEffect, false);
        enable(nosBoost, true);
    }
    if (Olvex_UIController* nos = NOS.get()) nos->pressing = false;
}

void Tutorial::Boost_ON() {
    enable(carSpeed, true);
    // BoostEffect belongs to the pedal class and not to one pedal, so no link is needed to set it.
    Press_Gas_Brake::BoostEffect = true;
}
