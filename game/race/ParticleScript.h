#pragma once
// Sparks along a wall: its particle system plays when a side wall or an opponent enters the
// trigger and stops when anything leaves it (even while another one is still inside).

#include "engine/core/scene.h"

class ParticleScript : public engine::Component {
public:
    void on_trigger_begin(engine::Collider& other) override;
    void on_trigger_end(engine::Collider& other) override;
};
