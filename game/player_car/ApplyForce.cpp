/*
 * Leaving the trigger raises isForce, a delayed StopForce lowers it, and the physics step pushes
 * the body only while it is up.
 */
#include "game/player_car/ApplyForce.h"

#include "engine/physics/rigid_body.h"
#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"
#include "game/player_car/PlayerTouch.h"

void ApplyForce::on_trigger_end(engine::Collider& other) {
    if (!player_touch::is_player(other)) return;
    isForce = true;
    call_later("StopForce", 1.8);
}

void ApplyForce::StopForce() { isForce = false; }

void ApplyForce::on_physics_step() {
    if (!isForce || !player || engine::Prefs::get_int(keys::Choose_Cars, 0) > 2) return;
    auto* body = player->get_component<engine::RigidBody>();
    if (!body) return;
    const engine::Transform& t = player->transform();
    const engine::Vec3 v = body->velocity();
    const float v2 = glm::dot(v, v);
    // v2 is the squared speed: at 20 m/s it is 400, giving 2400 against the car's own up axis and
    // 1200 along its forward axis.
    body->add_force_at_position(-t.up() * 6.0f * v2, t.position());
    body->add_force_at_position(t.forward() * 3.0f * v2, t.position());
}
