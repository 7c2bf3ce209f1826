#pragma once
// The boost button: a HUD button with a bar that drains in 5 s of game time while the boost
// runs. During a boost the gas is automatic, the boost effects show, the race camera keeps the
// chase view and the boost camera may open the chase distance; the bar refills 10 s of real
// time after the press, and the button takes touches again once it is full. The button is
// inert for the first 5 s after its first frame.
//
//   first frame  lastTime taken; 1 s of real time later the objects tagged "nitro" and
//                "AirEffect" are found and hidden;
//   every frame  (after the first 5 s) the bar's end states set the button, then a running
//                boost drains the bar and keeps gas, effects, boost camera and chase view on.
// A refill that falls due while a boost still drains (a long pause mid-boost) waits for the
// drain to end, so a pause never grants a second boost. Quitting mid-boost gives a manual
// player back the manual gas mode that the boost's automatic gas saved over.

#include "engine/core/scene.h"

class MyGasInput;
class BoosterEffect;
class ChangeCamera;
namespace engine {
class Image;
class AudioSource;
}  // namespace engine

class MyBoostManager : public engine::Component {
public:
    /// What the bar loses in a second of game time while a boost runs.
    static constexpr float kDrainPerSecond = 1.0f / 5;
    /// Real seconds from a press to the refill.
    static constexpr double kRefillAfter = 10;

    engine::Ref<engine::Image> boostBtn;
    /// The bar, fill 0..1 (1 at the start).
    engine::Ref<engine::Image> boostBar;
    engine::Ref<MyGasInput> myGasInput;
    engine::Ref<BoosterEffect> boosterEffect;
    /// The race camera switcher.
    engine::Ref<ChangeCamera> changeCamera;
    bool isBoostPressed = false;
    /// Game time of the first frame.
    float lastTime = 0;
    /// Seconds after the first frame during which the button is inert.
    float delayTime = 5;
    engine::Ref<engine::Node> boostEffect;
    engine::Ref<engine::Node> boostAirEffect;
    engine::Ref<engine::AudioSource> boosterAudio;

    /// The button: starts a boost.
    void BoostHandler();
    /// The bar's fill (1 when the scene has no bar).
    float Fill() const;
    /// A refill is waiting for its time (or for a running boost to end).
    bool RefillPending() const { return refillAt_ >= 0; }

    void on_wake() override;
    void on_first_frame() override;
    void on_frame() override;
    void on_destroy() override;

    ENGINE_METHODS(MyBoostManager, BoostHandler)

private:
    void FindEffects();
    void Refill();
    void SetFill(float fill);
    void SetButton(bool usable);
    void ShowEffects(bool on);
    void Empty();
    void Drain();
    double findAt_ = -1;
    double refillAt_ = -1;
    /// The manual layout was on screen while this boost saved automatic gas.
    bool manualDuringBoost_ = false;
};
