#pragma once
// One on-screen pedal or button (gas, brake, handbrake, NOS, left, right). Its `input` ramps up
// while it is held and back down when released; `pressing` is set by touches and, to press or
// release it by code, by other parts of the game.

#include <memory>

#include "engine/core/scene.h"
#include "engine/ui/pointer_handler.h"
#include "game/player_car/Olvex_Settings.h"

class TutorialScript;

class Olvex_UIController : public engine::Component, public engine::PointerHandler {
public:
    float input = 0;
    bool pressing = false;
    int clickCounter = 0;
    int childCount = 0;
    int childNo = 0;
    engine::Ref<TutorialScript> tScript;
    std::shared_ptr<Olvex_Settings> OlvexSettingsInstance;

    /// Presses (true) or releases (false) the pedal.
    void OnPress(bool flag);

    engine::PointerEventMask pointer_events() const override;
    void on_pointer_down(const engine::PointerEventData& e) override;
    void on_pointer_up(const engine::PointerEventData& e) override;

    void on_switch_on() override;
    void on_switch_off() override;
    void on_frame() override;

    ENGINE_METHODS(Olvex_UIController, OnPress)

private:
    Olvex_Settings& OlvexSettings();
    void TutorialHook();
};
