#include "game/player_car/PlayerSensor.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "game/common/Tags.h"

namespace {
engine::Node* ancestor_with_body(engine::Node* n) {
    while (n && !n->get_component<engine::RigidBody>()) n = n->parent();
    return n;
}
}  // namespace

void PlayerSensor::Release() {
    if (!temp) return;
    if (auto* body = temp->get_component<engine::RigidBody>()) body->set_kinematic(false);
}

// An opponent's collider found behind is remembered by its car (the nearest ancestor with a
// body); anything else found behind is released at once. A collider with no parent is itself.
bool PlayerSensor::Ray(const engine::Vec3& from) {
    engine::RaycastHit hit;
    if (engine::physics::raycast(from, -transform().forward(), hit,
                                 static_cast<float>(tightRayLength)) &&
        hit.collider) {
        engine::Node& n = hit.collider->node();
        temp = n.parent() ? n.parent() : &n;
        if (n.tag().find(tags::Enemy) != std::string::npos) {
            temp = ancestor_with_body(temp.get());
        } else {
            Release();
        }
        return true;
    }
    Release();
    return false;
}

void PlayerSensor::on_frame() {
    const engine::Vec3 at = transform().position();
    Ray(at + engine::Vec3(-1, 0, 0));
    if (!Ray(at + engine::Vec3(1, 0, 0))) temp = nullptr;
}
