/*
 * Polls the touch widgets once a frame into member fields and hands the mix to the cars the player
 * drives. The steering source is settled first, then pedals, tilt and boost are read, and last
 * FeedCar turns the fields into one DriverInput per car. That order matters because FeedCar may
 * overwrite the shared brake and handbrake fields before sending them. The car list is filled on
 * switch-on and rebuilt when a car without an AI controller spawns. Under a controller type other
 * than Mobile, the first frame hides controls and disables the component.
 */
#include "game/player_car/Olvex_MobileButtons.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/player_car/Control.h"
#include "game/player_car/Olvex_Camera.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_Settings.h"
#include "game/player_car/Olvex_UIController.h"
#include "game/player_car/Olvex_UISteeringWheelController.h"

using engine::Prefs;

namespace {

void hide_button(const engine::Ref<Olvex_UIController>& b) {
    if (b) b->node().set_active(false);
}

}  // namespace

Olvex_Settings& Olvex_MobileButtons::Settings() { return Olvex_Settings::Cached(settings_); }

float Olvex_MobileButtons::GetInput(const engine::Ref<Olvex_UIController>& button) {
    return button ? button->input : 0;
}

// Clearing first keeps a refill from listing a car twice. Computer-driven cars are collected too;
// on_frame filters them out when feeding.
void Olvex_MobileButtons::FillCars() {
    carControllers.clear();
    for (Olvex_CarControllerV3* car : engine::find_all<Olvex_CarControllerV3>())
        carControllers.emplace_back(car);
}

void Olvex_MobileButtons::on_switch_on() {
    // The id is kept so that on_switch_off can remove this handler, whose lambda captures `this`.
    subscription_ = Olvex_CarControllerV3::OnOlvexPlayerSpawned.subscribe(
        *this, [this](Olvex_CarControllerV3* car) {
            if (car && !car->AIController) FillCars();
        });
    // Picks up cars that were already in the scene before the subscription was made.
    FillCars();
}

void Olvex_MobileButtons::on_switch_off() {
    Olvex_CarControllerV3::OnOlvexPlayerSpawned.unsubscribe(subscription_);
}

void Olvex_MobileButtons::on_first_frame() {
    JustLevelStart = true;
    if (Settings().controllerType == Olvex_Settings::ControllerType::Mobile) {
        // The method is found by its name as text, so a rename must change this string too. Until
        // it runs, JustLevelStart holds the stuck rule off, since cars stand still at the start.
        call_later("GameRunning", 5);
        return;
    }
    // Keyboard or custom control: the touch controls are not wanted.
    if (_mycontrol) {
        const int automatic = Prefs::get_int(keys::Auto_Control, 1);
        if (automatic == 1) _mycontrol->SetTiltAuto();
        if (automatic == 0) _mycontrol->SetTiltManual();
    }
    for (auto* b : {&leftAutoButton, &rightAutoButton, &leftManualButton, &rightManualButton,
                    &brakeButton, &handbrakeButton, &NOSButton})
        hide_button(*b);
    if (steeringWheel) steeringWheel->node().set_active(false);
    links::set_active(gearButton, false);
    set_enabled(false);
}

// Once the flag is down, FeedCar starts timing slow cars, though only with automatic gas.
void Olvex_MobileButtons::GameRunning() { JustLevelStart = false; }

void Olvex_MobileButtons::CanAgainRespawn() {
    if (_myplayercar) _myplayercar->WrongWayOfCar();
}

void Olvex_MobileButtons::ChangeCamera() {
    if (auto* cam = engine::find_first<Olvex_Camera>()) cam->ChangeCamera();
}

// Writes into the shared settings object, so other readers see the change as well, and
// SteeringSource acts on it at its next run. Each known index sets both flags, so at most one is
// on; an unknown index leaves them alone.
void Olvex_MobileButtons::ChangeController(int index) {
    Olvex_Settings& s = Settings();
    switch (index) {
        case 0:
            s.useAccelerometerForSteering = false;
            s.useSteeringWheelForSteering = false;
            break;
        case 1:
            s.useAccelerometerForSteering = true;
            s.useSteeringWheelForSteering = false;
            break;
        case 2:
            s.useAccelerometerForSteering = false;
            s.useSteeringWheelForSteering = true;
            break;
        default: break;
    }
}

// Must run before gyroInput is computed: when both flags are set the steering wheel wins, and
// clearing the tilt flag here is what makes the tilt read as 0 in the same frame.
void Olvex_MobileButtons::SteeringSource() {
    Olvex_Settings& s = Settings();
    engine::Node* wheel = steeringWheel ? &steeringWheel->node() : nullptr;
    if (s.useSteeringWheelForSteering) {
        s.useAccelerometerForSteering = false;
        if (wheel && !wheel->active_self()) wheel->set_active(true);
    } else if (s.useAccelerometerForSteering) {
        if (wheel && wheel->active_self()) wheel->set_active(false);
    } else {
        if (wheel && wheel->active_self()) wheel->set_active(false);
        // The left manual button's parent decides for both sides: if it is active in the tree the
        // manual pair is read, otherwise the automatic pair.
        const bool manual = leftManualButton && leftManualButton->node().parent() &&
                            leftManualButton->node().parent()->active_in_tree();
        leftInput = GetInput(manual ? leftManualButton : leftAutoButton);
        rightInput = GetInput(manual ? rightManualButton : rightAutoButton);
    }
}

void Olvex_MobileButtons::on_frame() {
    const float dt = engine::Time::delta();
    SteeringSource();

    brakeInput = GetInput(brakeButton);
    // The scheme picks which gas pedal counts. With buttons or tilt, a linked second brake pedal
    // is added to the first, so 0.4 and 0.3 give 0.7.
    switch (Control::Scheme(1, true)) {
        case Control::kWheel: gasInput = GetInput(sGasButton); break;
        case Control::kButtons:
            gasInput = GetInput(aGasButton);
            if (brakeButton2) brakeInput = GetInput(brakeButton) + GetInput(brakeButton2);
            break;
        case Control::kTilt:
            gasInput = GetInput(tGasButton);
            if (brakeButton3) brakeInput = GetInput(brakeButton) + GetInput(brakeButton3);
            break;
        default: break;  // no scheme saved: the gas keeps last frame's value
    }

    if (steeringWheel) steeringWheelInput = steeringWheel->input;
    gyroInput = Settings().useAccelerometerForSteering
                    ? engine::Input::acceleration().x * Settings().gyroSensitivity
                    : 0;
    handbrakeInput = GetInput(handbrakeButton);
    // Boost is a factor that rests at 1, not 0. A button input of 0.2 gives 0.5 and is raised to
    // 1, 0.6 gives 1.5, and a full press gives 2.5.
    NOSInput = engine::math::clamp(GetInput(NOSButton) * 2.5f, 1.0f, 2.5f);

    // Cars the player drives only: a computer-driven or scripted car has its own driver.
    for (const auto& ref : carControllers) {
        Olvex_CarControllerV3* car = ref.get();
        if (!car || !car->canControl || car->Driver() != DriverInput::Driver::Player) continue;
        FeedCar(*car, gasInput, dt);
    }
}

void Olvex_MobileButtons::FeedCar(Olvex_CarControllerV3& car, float pedal_gas, float dt) {
    // Starting from the car's present inputs keeps any field not assigned below.
    DriverInput in = car.Inputs();  // an unknown gas mode leaves the car's gas as it is
    const int automatic = Prefs::get_int(keys::Auto_Control, 1);
    if (automatic == 1) {
        // With automatic gas an untouched pedal means full throttle: 0.1 gives 1, while 0.5 gives
        // 0.5. A car boost above 1.5 forces 1 whatever the pedal says.
        in.gas = car.boostInput > 1.5f || pedal_gas < 0.2f ? 1 : pedal_gas;

        if (car.speed < 35 && brakeButton && brakeButton->pressing) {
            // The zeros go into the shared fields because in.brake and in.handbrake are copied
            // from them further down.
            handbrakeInput = 0;
            brakeInput = 0;
            brakeButton->set_enabled(false);
        }
        // A car put back on the course drops onto it from rest and needs a moment to pick up
        // speed again: without the grace the rule would put it back every half second, for good.
        respawnGrace = std::max(0.0f, respawnGrace - dt);
        // Time is counted only while the car is below 10 outside the start window and the grace.
        // At 0.02 s a frame the car is put back after about half a second; one frame at 10 or more
        // starts the count again.
        if (car.speed >= 10 || JustLevelStart || respawnGrace > 0) {
            spawn_time = 0;
        } else {
            spawn_time += dt;
            if (spawn_time > 0.5f) {
                car.WrongWayOfCar();
                spawn_time = 0;
                respawnGrace = kRespawnGrace;
            }
        }
    } else if (automatic == 0) {
        in.gas = pedal_gas;
    }
    in.brake = brakeInput;
    // The sources are summed: left alone at 1 gives -1, and both buttons held equally cancel out.
    in.steer = (rightInput - leftInput) + steeringWheelInput + gyroInput;
    in.handbrake = handbrakeInput;
    in.boost = NOSInput;
    car.Drive(DriverInput::Driver::Player, in);
}
