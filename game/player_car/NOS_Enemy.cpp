#include "game/player_car/NOS_Enemy.h"

#include <string_view>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/common/SceneLinks.h"

namespace {

// A car carries its tag on its root; its colliders sit on child nodes.
bool car_tagged(engine::Collider& c, std::string_view tag) {
    for (const engine::Node* n = &c.node(); n; n = n->parent())
        if (n->compare_tag(tag)) return true;
    engine::RigidBody* body = c.attached_body();
    return body && body->node().compare_tag(tag);
}

}  // namespace

void NOS_Enemy::on_trigger_begin(engine::Collider& other) {
    for (const char* tag : {"Enemy", "Enemy2", "Enemy3", "Enemy4"})
        if (car_tagged(other, tag)) return links::set_active(Nitro1, false);
}
