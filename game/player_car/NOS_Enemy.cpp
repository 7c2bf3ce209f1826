#include "game/player_car/NOS_Enemy.h"

#include <string_view>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/common/SceneLinks.h"

namespace {

// A car carries its tag on its root; its colliders sit on child nodes.
const std::string& car_tag(engine::Collider& c) {
    engine::RigidBody* body = c.attached_body();
    return body ? body->node().tag() : c.node().tag();
}

}  // namespace

void NOS_Enemy::on_trigger_begin(engine::Collider& other) {
    const std::string_view tag = car_tag(other);
    if (tag == "Enemy" || tag == "Enemy2" || tag == "Enemy3" || tag == "Enemy4")
        links::set_active(Nitro1, false);
}
