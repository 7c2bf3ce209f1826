#include "game/player_car/NOS_Release.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/common/SceneLinks.h"
#include "game/common/Tags.h"

namespace {

// A car carries its tag on its root; its colliders sit on child nodes.
const std::string& car_tag(engine::Collider& c) {
    engine::RigidBody* body = c.attached_body();
    return body ? body->node().tag() : c.node().tag();
}

}  // namespace

void NOS_Release::on_trigger_begin(engine::Collider& other) {
    if (car_tag(other) != tags::Player) return;
    links::set_active(Nitro1, false);
    links::set_active(Nitro2, true);
}
