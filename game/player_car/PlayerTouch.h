#pragma once
// Whether a collider touching a trigger belongs to the player's car: the collider's own node or
// one above it carries the tag "Player" (the car's colliders sit on children of the tagged car).

#include "engine/physics/collider.h"
#include "game/common/Tags.h"

namespace player_touch {

/// The player car's node that `c` belongs to, or null.
inline engine::Node* car_of(engine::Collider& c) {
    for (engine::Node* n = &c.node(); n; n = n->parent())
        if (n->compare_tag(tags::Player)) return n;
    return nullptr;
}

inline bool is_player(engine::Collider& c) { return car_of(c) != nullptr; }

}  // namespace player_touch
