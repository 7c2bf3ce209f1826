#pragma once
// Small handlers bound to the pedals' press and release events: gas or boost held (with the
// first race's gas hint), the gas pedal's animation, the brake pedal's own press, a body
// texture swap, and components that carry no behaviour but name their objects.

#include <vector>

#include "engine/core/scene.h"
#include "engine/render/texture.h"

class Olvex_CarControllerV3;
class Olvex_MobileButtons;
namespace engine {
class MeshRenderer;
}

class MyGasInput : public engine::Component {
public:
    engine::Ref<engine::Node> ManualIndicator;
    engine::Ref<Olvex_MobileButtons> mybtngasinput;
    int animationCounter = 0;
    /// Gas or boost held.
    static inline bool ispressing = false;

    void OnInput();
    void OnOutput();
    void playAnimation();
    void stopAnimation();
    void on_first_frame() override;

    ENGINE_METHODS(MyGasInput, OnInput, OnOutput, playAnimation, stopAnimation)

private:
    float ClipLength();
};

class GasAnim : public engine::Component {
public:
    void In();
    void Out();
    ENGINE_METHODS(GasAnim, In, Out)
};

class BrakePress : public engine::Component {
public:
    engine::Ref<engine::Node> Handbrake;
    engine::Ref<Olvex_CarControllerV3> playercar;
    void In();
    void Out();
    ENGINE_METHODS(BrakePress, In, Out)
};

class ChangeTexture : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> carMaterial;
    std::vector<std::shared_ptr<engine::Texture>> textures;
    void onDown();
    void onUp();
    ENGINE_METHODS(ChangeTexture, onDown, onUp)
};

class SteeringPress : public engine::Component {
public:
    void In() {}
    void Out() {}
    ENGINE_METHODS(SteeringPress, In, Out)
};

class Boost : public engine::Component {};
class BrakeAnimation : public engine::Component {};
class Show_Speed : public engine::Component {};
