#pragma once
// A trigger on a parked opponent: when the player car drives out of it, the opponent's body is
// let go (it stops being kinematic).

#include "engine/core/component.h"

class AISensor : public engine::Component {
public:
    void on_trigger_end(engine::Collider& other) override;
};
