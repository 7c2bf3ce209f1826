// Drawn poses of interpolated bodies between physics steps (see physics_world.h).

#include "engine/core/node.h"
#include "engine/physics/bullet_state.h"
#include "engine/physics/rigid_body.h"

namespace engine {

using physics_detail::BodyState;

namespace {

bool drawn_between_steps(const BodyState& b) {
    return b.in_world && !b.kinematic && b.posed && !b.body_below &&
           b.body->interpolation() != RigidBody::Interpolation::None;
}

}  // namespace

// Every simulated body keeps its last two poses, so that switching interpolation on needs no
// step to catch up.
void PhysicsWorld::Impl::record_step_poses() {
    for (auto& s : bodies) {
        BodyState& b = *s;
        if (!b.in_world || b.kinematic) continue;
        const Transform& t = b.body->node().transform();
        b.step_position[0] = b.step_position[1];
        b.step_rotation[0] = b.step_rotation[1];
        b.step_position[1] = t.position();
        b.step_rotation[1] = t.rotation();
        if (b.snap || !b.posed) {
            b.step_position[0] = b.step_position[1];
            b.step_rotation[0] = b.step_rotation[1];
        }
        b.posed = true;
        b.snap = false;
    }
}

void PhysicsWorld::Impl::restore_physics_poses() {
    for (auto& s : bodies) {
        BodyState& b = *s;
        if (!b.drawn) continue;
        b.drawn = false;
        Transform& t = b.body->node().transform();
        if (t.has_changed()) continue;  // moved from outside: the sync teleports the body there
        t.set_position_and_rotation(b.step_position[1], b.step_rotation[1]);
        t.clear_changed();
    }
}

void PhysicsWorld::Impl::write_drawn_poses(float alpha) {
    for (auto& s : bodies) {
        BodyState& b = *s;
        if (!drawn_between_steps(b)) continue;
        Transform& t = b.body->node().transform();
        // Moved from outside since the last step: the next sync teleports the body there.
        if (t.has_changed()) continue;
        const Vec3& p0 = b.step_position[0];
        const Vec3& p1 = b.step_position[1];
        const Quat& q0 = b.step_rotation[0];
        const Quat& q1 = b.step_rotation[1];
        Vec3 p;
        Quat q;
        if (b.body->interpolation() == RigidBody::Interpolation::Extrapolate) {
            p = p1 + (p1 - p0) * alpha;
            q = glm::normalize(glm::slerp(q1, (q1 * glm::inverse(q0)) * q1, alpha));
        } else {
            p = p0 + (p1 - p0) * alpha;
            q = glm::normalize(glm::slerp(q0, q1, alpha));
        }
        t.set_position_and_rotation(p, q);
        t.clear_changed();
        b.drawn = true;
    }
}

}  // namespace engine
