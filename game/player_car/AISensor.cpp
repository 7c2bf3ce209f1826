#include "game/player_car/AISensor.h"

#include "engine/core/node.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/common/Tags.h"

namespace {

// The player car carries its tag on its root; its colliders sit on child nodes.
bool is_player(engine::Collider& c) {
    if (c.node().compare_tag(tags::Player)) return true;
    engine::RigidBody* body = c.attached_body();
    return body && body->node().compare_tag(tags::Player);
}

}  // namespace

void AISensor::on_trigger_end(engine::Collider& other) {
    if (!is_player(other)) return;
    engine::Node* parent = node().parent();
    if (!parent) return;
    if (auto* body = parent->get_component<engine::RigidBody>()) body->set_kinematic(false);
}
