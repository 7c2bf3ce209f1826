#include "game/player_car/NOS_Release.h"

#include <string_view>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/common/SceneLinks.h"
#include "game/common/Tags.h"

namespace {

// A car carries its tag on its root; its colliders sit on child nodes.
bool car_tagged(engine::Collider& c, std::string_view tag) {
    for (const engine::Node* n = &c.node(); n; n = n->parent())
        if (n->compare_tag(tag)) return true;
    engine::RigidBody* body = c.attached_body();
    return body && body->node().compare_tag(tag);
}

}  // namespace

void NOS_Release::on_trigger_begin(engine::Collider& other) {
    if (!car_tagged(other, tags::Player)) return;
    links::set_active(Nitro1, false);
    links::set_active(Nitro2, true);
}
