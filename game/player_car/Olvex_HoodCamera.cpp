/*
 * Resets a body's interpolation through a delayed routine, started on the first frame and again by
 * each FixShake call.
 */
#include "game/player_car/Olvex_HoodCamera.h"

#include "engine/physics/rigid_body.h"

void Olvex_HoodCamera::on_first_frame() { FixShake(); }

void Olvex_HoodCamera::FixShake() {
    // A run still waiting is stopped first; otherwise it could turn interpolation back on in the
    // middle of the new run.
    stop_routine("FixShakeDelayed");
    start_routine("FixShakeDelayed");
}

engine::Routine Olvex_HoodCamera::FixShakeDelayed() {
    co_await engine::wait_physics_step();
    auto* body = get_component<engine::RigidBody>();
    if (!body) {
        // The body is not there yet: try again a frame later.
        co_await engine::wait_frame();
        body = get_component<engine::RigidBody>();
    }
    // If the second lookup finds no body either, both changes are skipped.
    if (body) body->set_interpolation(engine::RigidBody::Interpolation::None);
    co_await engine::wait_physics_step();
    if (body) body->set_interpolation(engine::RigidBody::Interpolation::Interpolate);
}
