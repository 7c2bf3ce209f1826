#pragma once
// A NOS pickup on the track. The player car driving through it plays its sound, hides it and
// spawns the pickup effect (gone after 4 s), and tops the car's NOS up: +50 below 50, else to
// 100. It pays once per 2.5 s: it re-arms 2.5 s after the contact, shown again.
// Without a linked car controller the pickup does nothing.

#include "engine/core/assets.h"
#include "engine/core/scene.h"

class Olvex_CarControllerV3;

class Get_NOS : public engine::Component {
public:
    /// The player's car controller.
    engine::Ref<Olvex_CarControllerV3> olvex;
    engine::Ref<engine::Node> Nitro1;
    engine::Ref<engine::Node> Nitro2;
    engine::Template NosPickupEffect;
    /// The pickup can pay.
    bool Nitro_Check = true;

    /// The NOS a pickup leaves a car holding `nos`.
    static float Topped(float nos);

    void on_trigger_begin(engine::Collider& other) override;
    void HideAgain();
    void ReArm();
    ENGINE_METHODS(Get_NOS, HideAgain, ReArm)

private:
    void ShowMesh(bool on);
    void SetTrigger(bool on);
    void SetSound(bool on);
};
