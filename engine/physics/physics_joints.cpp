// Configurable joints over Bullet's 6-DoF spring constraint.
//
// Bullet's frames live in each body's centre-of-mass space, ours in node space: a frame is built
// from the anchor and axes in node space and shifted by the body's centre of mass, and rebuilt
// whenever that centre moves.

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/physics/bullet_state.h"

namespace engine {

using namespace physics_detail;

namespace {

// Joint axes in node space: x along `axis`, y along `secondary_axis` made square to it.
btMatrix3x3 joint_basis(const ConfigurableJoint& j) {
    Vec3 x = math::normalize(j.axis);
    if (x == Vec3(0)) x = Vec3(1, 0, 0);
    Vec3 y = math::normalize(j.secondary_axis - x * math::dot(j.secondary_axis, x));
    if (y == Vec3(0))
        y = math::normalize(math::cross(x, std::abs(x.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(0, 0, 1)));
    const Vec3 z = math::cross(x, y);
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

// Bullet softens any spring with omega * dt above 0.25, which leaves a drive sagging far more
// than asked; above omega * dt = 1 it would ring itself apart. Springs are capped there.
float stable_stiffness(float mass, float dt) { return mass / (dt * dt); }

float smallest(const Vec3& v) { return std::min(v.x, std::min(v.y, v.z)); }

// The mass and the smallest moment of inertia the joint's springs move: both bodies' reduced
// to one (the world, or a kinematic body, counts as infinitely heavy).
std::pair<float, float> reduced_mass(const RigidBody& a, const RigidBody* b) {
    auto reduced = [](float x, float y) { return x * y / (x + y); };
    float mass = a.mass();
    float inertia = smallest(a.inertia_tensor());
    if (!(inertia > 0)) inertia = mass / 6;
    if (b && !b->is_kinematic()) {
        mass = reduced(mass, b->mass());
        const float ib = smallest(b->inertia_tensor());
        if (ib > 0) inertia = reduced(inertia, ib);
    }
    return {mass, inertia};
}

void set_axis(btGeneric6DofSpring2Constraint& c, int index, JointMotion motion, float lo, float hi,
              const JointDrive& drive, float target, float spring_cap) {
    if (motion == JointMotion::Locked) {
        c.setLimit(index, 0, 0);
    } else if (motion == JointMotion::Limited) {
        c.setLimit(index, lo, hi);
    } else {
        c.setLimit(index, 1, -1);  // lower above upper: free
    }
    const bool spring = drive.position_spring > 0 || drive.position_damper > 0;
    c.enableSpring(index, spring);
    if (!spring) return;
    c.setStiffness(index, std::min(drive.position_spring, spring_cap), false);
    c.setDamping(index, drive.position_damper);
    c.setEquilibriumPoint(index, target);
}

// `linear_cap` and `angular_cap` are the stiffest springs the step allows on each kind of axis.
void configure(btGeneric6DofSpring2Constraint& c, const ConfigurableJoint& j, float linear_cap,
               float angular_cap) {
    const float lin = std::abs(j.linear_limit.limit);
    set_axis(c, 0, j.x_motion, -lin, lin, j.x_drive, j.target_position.x, linear_cap);
    set_axis(c, 1, j.y_motion, -lin, lin, j.y_drive, j.target_position.y, linear_cap);
    set_axis(c, 2, j.z_motion, -lin, lin, j.z_drive, j.target_position.z, linear_cap);
    const float d = math::kDeg2Rad;
    const float ylim = std::min(std::abs(j.angular_y_limit.limit), 89.0f) * d;
    const float zlim = std::abs(j.angular_z_limit.limit) * d;
    set_axis(c, 3, j.angular_x_motion, j.low_angular_x_limit.limit * d,
             j.high_angular_x_limit.limit * d, j.angular_x_drive, j.target_rotation.x * d,
             angular_cap);
    set_axis(c, 4, j.angular_y_motion, -ylim, ylim, j.angular_y_drive, j.target_rotation.y * d,
             angular_cap);
    set_axis(c, 5, j.angular_z_motion, -zlim, zlim, j.angular_z_drive, j.target_rotation.z * d,
             angular_cap);
}

}  // namespace

void PhysicsWorld::Impl::destroy_joint(JointState& j) {
    if (j.constraint) world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.a = j.b = nullptr;
    j.dirty = true;
}

void PhysicsWorld::Impl::build_joint(JointState& j) {
    destroy_joint(j);
    j.dirty = false;
    ConfigurableJoint& joint = *j.joint;
    BodyState* a = find_body_on(joint.node());
    if (!a || !a->rb || joint.is_broken()) return;
    RigidBody* other = joint.connected_body.get();
    BodyState* b = other ? other->state_ : nullptr;
    if (other && !b) return;  // the connected body is not in the world yet

    const Transform& ta = joint.node().transform();
    const btMatrix3x3 basis = joint_basis(joint);
    const Vec3 anchor = joint.local_anchor * glm::abs(ta.lossy_scale());
    btTransform frame_a(basis, to_bt(anchor - a->com));
    // The world anchor and axes of the joint, to express them on the other side.
    const btTransform world_frame =
        to_bt(ta.position(), ta.rotation()) * btTransform(basis, to_bt(anchor));
    btTransform frame_b;
    btRigidBody* rb_b = &btTypedConstraint::getFixedBody();
    if (b) {
        const Transform& tb = b->body->node().transform();
        const btTransform node_b = to_bt(tb.position(), tb.rotation());
        btTransform local = node_b.inverse() * world_frame;
        if (!joint.auto_configure_connected_anchor)
            local.setOrigin(to_bt(joint.connected_anchor * glm::abs(tb.lossy_scale())));
        else
            joint.connected_anchor = to_vec(local.getOrigin());
        local.setOrigin(local.getOrigin() - to_bt(b->com));
        frame_b = local;
        rb_b = b->rb.get();
    } else {
        frame_b = world_frame;
        if (!joint.auto_configure_connected_anchor)
            frame_b.setOrigin(to_bt(joint.connected_anchor));
        else
            joint.connected_anchor = to_vec(world_frame.getOrigin());
    }
    // Bullet's single-body form holds body B to the world; ours is body A.
    j.constraint =
        std::make_unique<btGeneric6DofSpring2Constraint>(*a->rb, *rb_b, frame_a, frame_b);
    const float dt = std::max(Time::fixed_delta(), 1e-4f);
    const auto [mass, inertia] = reduced_mass(*a->body, b ? b->body : nullptr);
    configure(*j.constraint, joint, stable_stiffness(mass, dt), stable_stiffness(inertia, dt));
    if (std::isfinite(joint.break_force))
        j.constraint->setBreakingImpulseThreshold(joint.break_force);
    world.addConstraint(j.constraint.get(), true);
    a->rb->activate(true);
    j.a = a;
    j.b = b;
    j.com_a = a->com;
    j.com_b = b ? b->com : Vec3(0);
}

// Rebuilds a joint whose fields or bodies changed and shifts its frames when a centre of mass
// moved; a joint that broke in the last step lets go for good.
void PhysicsWorld::Impl::check_joint(JointState& j) {
    if (j.constraint && !j.constraint->isEnabled()) {
        destroy_joint(j);
        j.dirty = false;
        j.joint->broken_ = true;
        return;
    }
    if (j.dirty) {
        build_joint(j);
        return;
    }
    if (!j.constraint) return;
    const Vec3 com_b = j.b ? j.b->com : Vec3(0);
    if (j.a->com == j.com_a && com_b == j.com_b) return;
    btTransform fa = j.constraint->getFrameOffsetA();
    btTransform fb = j.constraint->getFrameOffsetB();
    fa.setOrigin(fa.getOrigin() + to_bt(j.com_a - j.a->com));
    fb.setOrigin(fb.getOrigin() + to_bt(j.com_b - com_b));
    j.constraint->setFrames(fa, fb);
    j.com_a = j.a->com;
    j.com_b = com_b;
}

}  // namespace engine
