#pragma once
// The dashboard's readings of the player's car: every frame it copies the car's engine speed,
// speed, gear, aids, handbrake, lights and indicators, and turns the gauge needles. It takes
// the car the player-spawned event names, and only reads it while the player drives it.
//
// `quorinInstance` is the dashboard last switched on; it is cleared when that dashboard is
// switched off or destroyed, so the boost effect reads "no NOS" rather than a dead dashboard.

#include "engine/core/event.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_Settings.h"

class Olvex_DashboardInputs : public engine::Component {
public:
    engine::Ref<Olvex_CarControllerV3> carController;
    engine::Ref<engine::Node> RPMNeedle, KMHNeedle, BoostNeedle, NoSNeedle;
    engine::Ref<engine::Node> turboGauge, NOSGauge;
    engine::Ref<engine::Image> boostImage;

    float RPM = 0;
    float KMH = 0;
    int direction = 1;
    float Gear = 0;
    bool changingGear = false;
    bool NGear = false;
    bool ABS = false;
    bool ESP = false;
    bool Park = false;
    bool Headlights = false;
    Olvex_CarControllerV3::IndicatorsOn indicators = Olvex_CarControllerV3::IndicatorsOn::Off;

    float RPMNeedleRotation = 0;
    float KMHNeedleRotation = 0;
    float BoostNeedleRotation = 0;
    float NoSNeedleRotation = 0;

    static inline engine::Ref<Olvex_DashboardInputs> quorinInstance;

    /// The NOS (0..100) of the car the running dashboard reads; 0 with no dashboard or no car.
    static float HeldCarNoS();

    void on_switch_on() override;
    void on_switch_off() override;
    void on_destroy() override;
    void on_frame() override;

private:
    Olvex_Settings& Settings() { return Olvex_Settings::Cached(settings_); }
    void PlayerSpawned(Olvex_CarControllerV3* car);
    void Release();
    static void Turn(engine::Ref<engine::Node>& needle, float angle);

    std::shared_ptr<Olvex_Settings> settings_;
    engine::Event<Olvex_CarControllerV3*>::Id spawned_{};
    bool subscribed_ = false;
};
