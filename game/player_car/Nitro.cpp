/*
 * Takes the push direction from this node, not from the vehicle; without a vehicle or rigid body
 * no force is added.
 */
#include "game/player_car/Nitro.h"

#include "engine/physics/rigid_body.h"

void Nitro::Nitrous() {
    isReady = false;
    if (engine::Node* car = vehicle.get())
        if (auto* body = car->get_component<engine::RigidBody>())
            body->add_force(node().transform().forward() * 1000.0f,
                            engine::ForceMode::Acceleration);
    isReady = true;
}
