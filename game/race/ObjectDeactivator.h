#pragma once
// A trigger that switches `Target` off when the player's car enters it.

#include "engine/core/scene.h"

class ObjectDeactivator : public engine::Component {
public:
    engine::Ref<engine::Node> Target;

    void on_trigger_begin(engine::Collider& other) override;
};
