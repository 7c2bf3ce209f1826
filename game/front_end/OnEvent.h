#pragma once
// Relays its object's switching and trigger contacts to actions set in the scene.

#include "engine/core/scene.h"
#include "engine/ui/binding.h"

class OnEvent : public engine::Component {
public:
    engine::UiEvent<> onSwitchOn, onSwitchOff, onTriggerEnter, onTriggerExit;

    void on_switch_on() override { onSwitchOn.invoke(); }
    void on_switch_off() override { onSwitchOff.invoke(); }
    void on_trigger_begin(engine::Collider&) override { onTriggerEnter.invoke(); }
    void on_trigger_end(engine::Collider&) override { onTriggerExit.invoke(); }
};
