#pragma once
// The touch input aggregator: every frame it reads the pedals, the on-screen wheel and the
// tilt, applies the automatic-gas rules, and writes gas, brake, steer, handbrake and boost into
// every car under player control. It also puts a stuck car back on the course.

#include <memory>
#include <vector>

#include "engine/core/scene.h"

class Olvex_CarControllerV3;
class Olvex_UIController;
class Olvex_UISteeringWheelController;
class Control;
class Olvex_Settings;

class Olvex_MobileButtons : public engine::Component {
public:
    std::vector<engine::Ref<Olvex_CarControllerV3>> carControllers;
    engine::Ref<Olvex_UIController> sGasButton, aGasButton, tGasButton, brakeButton, brakeButton2,
        brakeButton3, leftAutoButton, rightAutoButton, leftManualButton, rightManualButton,
        handbrakeButton, NOSButton;
    engine::Ref<Olvex_UISteeringWheelController> steeringWheel;
    engine::Ref<engine::Node> gearButton;
    engine::Ref<Olvex_CarControllerV3> _myplayercar;
    engine::Ref<Control> _mycontrol;

    float gasInput = 0;
    float brakeInput = 0;
    float leftInput = 0;
    float rightInput = 0;
    float steeringWheelInput = 0;
    float handbrakeInput = 0;
    float NOSInput = 1;
    float gyroInput = 0;
    bool JustLevelStart = false;
    float spawn_time = 0;
    /// Seconds after a stuck respawn before the stuck rule counts again.
    static constexpr float kRespawnGrace = 2.0f;
    float respawnGrace = 0;

    // Declared with the aggregator; nothing reads them.
    engine::Ref<engine::Node> camObj, player;
    bool CheckRespawn = false;
    engine::Vec2 orgBrakeButtonPos{0, 0};
    bool startGas = false;
    float angle = 0, maxAngle = 0, sign = 0, minAngle = 0;

    /// A pedal's input, 0 for an empty link.
    static float GetInput(const engine::Ref<Olvex_UIController>& button);
    /// The respawn button.
    void CanAgainRespawn();
    /// The camera button: the chase camera's next mode.
    void ChangeCamera();
    /// 0 buttons, 1 tilt, 2 steering wheel.
    void ChangeController(int index);
    /// The end of the start window: stuck cars may be respawned from now on.
    void GameRunning();

    void on_switch_on() override;
    void on_switch_off() override;
    void on_first_frame() override;
    void on_frame() override;

    ENGINE_METHODS(Olvex_MobileButtons, CanAgainRespawn, ChangeCamera, ChangeController,
                   GameRunning)

private:
    Olvex_Settings& Settings();
    void FillCars();
    void SteeringSource();
    void FeedCar(Olvex_CarControllerV3& car, float pedal_gas, float dt);
    engine::Event<Olvex_CarControllerV3*>::Id subscription_ = 0;
    std::shared_ptr<Olvex_Settings> settings_;
};
