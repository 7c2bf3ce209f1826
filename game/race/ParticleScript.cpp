#include "game/race/ParticleScript.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "game/common/Tags.h"

namespace {

// The tag of a collider: its own node's, or its car's (a car's colliders sit on children).
bool sparks_for(const std::string& tag) {
    return tag == tags::Sidewall || tag.find(tags::Enemy) != std::string::npos;
}

bool sparks_for(engine::Collider& c) {
    if (sparks_for(c.node().tag())) return true;
    engine::RigidBody* body = c.attached_body();
    return body && sparks_for(body->node().tag());
}

}  // namespace

void ParticleScript::on_trigger_begin(engine::Collider& other) {
    if (!sparks_for(other)) return;
    if (auto* ps = get_component<engine::ParticleSystem>()) ps->play();
}

void ParticleScript::on_trigger_end(engine::Collider&) {
    if (auto* ps = get_component<engine::ParticleSystem>()) ps->stop();
}
