#include "game/player_car/ADD_Force_R.h"

#include "engine/physics/collider.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/PlayerTouch.h"

// The car is the controller above the touching collider; a tagged collider with no car above
// it (or no body) is left alone.
void ADD_Force_R::on_trigger_stay(engine::Collider& other) {
    if (!player_touch::is_player(other)) return;
    auto* car = other.node().get_component_in_parent<Olvex_CarControllerV3>();
    engine::RigidBody* body = car ? car->get_component<engine::RigidBody>() : nullptr;
    if (!body) return;
    playerRigid = body;
    body->add_force({-100, 0, 0}, engine::ForceMode::Acceleration);
}
