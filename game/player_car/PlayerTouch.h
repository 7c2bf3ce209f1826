#pragma once
// Whether a collider touching a trigger belongs to the player's car: the collider's own node or
// the body it is part of carries the tag "Player" (the car's colliders sit on children of the
// tagged car).

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/common/Tags.h"

namespace player_touch {

/// The player car's node that `c` belongs to, or null.
inline engine::Node* car_of(engine::Collider& c) {
    if (c.node().compare_tag(tags::Player)) return &c.node();
    engine::RigidBody* body = c.attached_body();
    return body && body->node().compare_tag(tags::Player) ? &body->node() : nullptr;
}

inline bool is_player(engine::Collider& c) { return car_of(c) != nullptr; }

}  // namespace player_touch
