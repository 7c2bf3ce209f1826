#pragma once
// A side push: while the player's car stays in the trigger it is accelerated along the world's
// -x axis (100 m/s^2, whatever its mass).

#include "engine/core/scene.h"
#include "engine/physics/rigid_body.h"

class ADD_Force_R : public engine::Component {
public:
    engine::Ref<engine::RigidBody> playerRigid;

    void on_trigger_stay(engine::Collider& other) override;
};
