#include "game/race/ParticleScript.h"

#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "game/common/Tags.h"

namespace {

bool sparks_for(const std::string& tag) {
    return tag == tags::Sidewall || tag.find(tags::Enemy) != std::string::npos;
}

// A collider's own tag or its car's (a car's colliders sit on children of the tagged car).
bool sparks_for(engine::Collider& c) {
    for (engine::Node* n = &c.node(); n; n = n->parent())
        if (sparks_for(n->tag())) return true;
    return false;
}

}  // namespace

void ParticleScript::on_trigger_begin(engine::Collider& other) {
    if (!sparks_for(other)) return;
    if (auto* ps = get_component<engine::ParticleSystem>()) ps->play();
}

void ParticleScript::on_trigger_end(engine::Collider&) {
    if (auto* ps = get_component<engine::ParticleSystem>()) ps->stop();
}
