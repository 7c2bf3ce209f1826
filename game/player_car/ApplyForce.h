#pragma once
// At a ramp's end: for 1.8 s after the player's car leaves the trigger, the lighter cars (the
// first three) are pressed down and pushed forward, each by a force growing with the square of
// their speed, so they land on the course. Cars 3..7 get no push.

#include "engine/core/scene.h"

class ApplyForce : public engine::Component {
public:
    engine::Ref<engine::Node> player;
    bool isForce = false;

    void on_trigger_end(engine::Collider& other) override;
    void on_physics_step() override;
    void StopForce();

    ENGINE_METHODS(ApplyForce, StopForce)
};
