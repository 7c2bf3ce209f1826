#pragma once
// The boost camera on the chase camera rig: every frame the rig's chase distance glides
// towards `requiredDistance` (5 per second of lerp). While a boost runs and the car holds NOS
// (the running dashboard's car and the current player car both above 7, the booster effect
// shown and the car's NOS in use; no dashboard reads as no NOS) the distance opens to 5.5;
// the boost's end sets 4.5.

#include "engine/core/scene.h"

namespace engine {
class Camera;
}

class BoosterEffect : public engine::Component {
public:
    engine::Ref<engine::Camera> boostCamera;
    engine::Ref<engine::Node> blurEffects;
    engine::Ref<engine::Node> blurImage;
    engine::Ref<engine::Node> boosterPart;
    /// The chase distance aimed at.
    float requiredDistance = 0;
    bool checkBoost = false;
    /// Not used.
    bool isAllow = false;

    /// A boost runs (called every frame of it).
    void boosterDown();
    /// The boost is over.
    void boosterUp();

    void on_first_frame() override;
    void on_frame() override;

    ENGINE_METHODS(BoosterEffect, boosterDown, boosterUp)

private:
    bool CarHoldsNos() const;
};
