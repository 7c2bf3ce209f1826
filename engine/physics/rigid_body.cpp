/*
 * Keeps a body's motion in two places: the component's own fields while Bullet holds no body for
 * it, and the Bullet body behind state_ once there is one. Motion getters ask Bullet first and
 * fall back on the fields; motion setters write the field, then Bullet too unless the body is
 * kinematic. Mass, the kinematic flag, gravity and constraints go through push_settings, which
 * leaves them to the world's next sync. Pushes have no field to wait in, so without a Bullet body
 * they are dropped.
 */
#include "engine/physics/rigid_body.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/physics/bullet_state.h"

namespace engine {

using namespace physics_detail;

RigidBody::~RigidBody() {
    // After a switch-off world_ is null, so the body is not removed a second time here.
    if (world_) world_->remove(*this);
}

void RigidBody::on_switch_on() {
    world_ = PhysicsWorld::current();
    if (world_) world_->add(*this);
}

void RigidBody::on_switch_off() {
    if (world_) world_->remove(*this);
    world_ = nullptr;
}

void RigidBody::on_destroy() { on_switch_off(); }

// Reads Bullet's state back before the body leaves the world, so that switching it off and on
// keeps its motion.
void RigidBody::pull_state() {
    if (!state_ || !state_->rb) return;
    velocity_ = to_vec(state_->rb->getLinearVelocity());
    angular_velocity_ = to_vec(state_->rb->getAngularVelocity());
}

void RigidBody::push_settings() {
    if (world_) world_->body_changed(*this);
}

void RigidBody::set_mass(float kg) {
    // The floor keeps the inverse mass finite, and Bullet would take a mass of 0 for a static
    // body: set_mass(0) stores 0.0001.
    mass_ = std::max(kg, 1e-4f);
    push_settings();
}

// No push_settings here: the world applies drag itself before each Bullet step.
void RigidBody::set_drag(float drag) { drag_ = std::max(drag, 0.0f); }

void RigidBody::set_angular_drag(float drag) { angular_drag_ = std::max(drag, 0.0f); }

Vec3 RigidBody::velocity() const {
    if (state_ && state_->rb) return to_vec(state_->rb->getLinearVelocity());
    return velocity_;
}

void RigidBody::set_velocity(const Vec3& v) {
    velocity_ = v;
    if (!state_ || !state_->rb || kinematic_) return;
    state_->rb->setLinearVelocity(to_bt(v));
    // Only a velocity other than zero wakes the body, so stopping a sleeping one leaves it asleep.
    if (v != Vec3(0)) state_->rb->activate(true);
}

Vec3 RigidBody::angular_velocity() const {
    if (state_ && state_->rb) return to_vec(state_->rb->getAngularVelocity());
    return angular_velocity_;
}

void RigidBody::set_angular_velocity(const Vec3& w) {
    // The cap holds for the field and for Bullet alike: with a cap of 7, (0, 10, 0) becomes (0, 7,
    // 0).
    angular_velocity_ = math::clamp_magnitude(w, max_angular_velocity_);
    if (!state_ || !state_->rb || kinematic_) return;
    state_->rb->setAngularVelocity(to_bt(angular_velocity_));
    if (w != Vec3(0)) state_->rb->activate(true);
}

Vec3 RigidBody::local_velocity() const {
    return transform().inverse_transform_direction(velocity());
}

Vec3 RigidBody::local_angular_velocity() const {
    return transform().inverse_transform_direction(angular_velocity());
}

Vec3 RigidBody::center_of_mass() const {
    if (center_of_mass_set_ || !state_) return center_of_mass_;
    const Vec3 s = transform().lossy_scale();
    const Vec3 com = state_->com;
    // The computed centre has the node's scale in it already, so it is divided out to get local
    // space: 1 at a scale of 2 gives 0.5. An axis scaled to 0 gives 0 instead of a division by
    // zero.
    return Vec3(s.x != 0 ? com.x / s.x : 0, s.y != 0 ? com.y / s.y : 0, s.z != 0 ? com.z / s.z : 0);
}

void RigidBody::set_center_of_mass(const Vec3& local) {
    if (center_of_mass_set_ && local == center_of_mass_) return;
    center_of_mass_ = local;
    center_of_mass_set_ = true;
}

void RigidBody::reset_center_of_mass() { center_of_mass_set_ = false; }

Vec3 RigidBody::world_center_of_mass() const {
    const Transform& t = transform();
    // A centre set by hand is in local space and needs the whole transform, scale included; the
    // computed one below needs only rotation and position.
    if (center_of_mass_set_ || !state_) return t.transform_point(center_of_mass_);
    return t.position() + t.rotation() * state_->com;
}

Vec3 RigidBody::inertia_tensor() const {
    if (!state_ || !state_->rb) return Vec3(0);
    const btVector3 inv = state_->rb->getInvInertiaDiagLocal();
    // Bullet stores inverse moments, so 0.5 reads back as 2. An inverse of 0 means the axis cannot
    // be turned, and is reported as 0.
    auto invert = [](btScalar x) { return x != 0 ? 1 / x : 0.0f; };
    return Vec3(invert(inv.x()), invert(inv.y()), invert(inv.z()));
}

void RigidBody::set_max_angular_velocity(float rad_per_s) {
    max_angular_velocity_ = std::max(rad_per_s, 0.0f);
}

void RigidBody::set_kinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    push_settings();
}

void RigidBody::set_use_gravity(bool on) {
    if (use_gravity_ == on) return;
    use_gravity_ = on;
    push_settings();
}

void RigidBody::set_constraints(int flags) {
    if (constraints_ == flags) return;
    constraints_ = flags;
    push_settings();
}

bool RigidBody::is_sleeping() const {
    if (!state_ || !state_->rb) return false;
    return state_->rb->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::sleep() {
    if (!state_ || !state_->rb || kinematic_) return;
    // The velocities are cleared first so that a later wake-up starts from rest.
    state_->rb->setLinearVelocity(btVector3(0, 0, 0));
    state_->rb->setAngularVelocity(btVector3(0, 0, 0));
    state_->rb->setActivationState(ISLAND_SLEEPING);
}

void RigidBody::wake_up() {
    if (state_ && state_->rb) state_->rb->activate(true);
}

namespace {

bool is_zero(const Vec3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// The world inertia tensor times an angular acceleration: the torque that gives it.
btVector3 torque_for(const btRigidBody& rb, const btVector3& alpha) {
    const btVector3 inv = rb.getInvInertiaDiagLocal();
    auto invert = [](btScalar x) { return x != 0 ? 1 / x : btScalar(0); };
    const btMatrix3x3& r = rb.getWorldTransform().getBasis();
    const btVector3 local = alpha * r;  // r^T * alpha
    const btVector3 scaled(local.x() * invert(inv.x()), local.y() * invert(inv.y()),
                           local.z() * invert(inv.z()));
    return r * scaled;
}

}  // namespace

void RigidBody::add_force(const Vec3& force, ForceMode mode) {
    // A zero force returns before activate, so passing one every step does not keep the body
    // awake.
    if (!state_ || !state_->rb || kinematic_ || is_zero(force)) return;
    btRigidBody& rb = *state_->rb;
    rb.activate(true);
    const btVector3 f = to_bt(force);
    // Forces add up until the next step, impulses change the velocity at once. The factor mass_
    // cancels Bullet's division by mass: 3 m/s^2 on 2 kg is applied as 6 N.
    switch (mode) {
        case ForceMode::Force: rb.applyCentralForce(f); break;
        case ForceMode::Acceleration: rb.applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: rb.applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: rb.applyCentralImpulse(f * mass_); break;
    }
}

void RigidBody::add_relative_force(const Vec3& force, ForceMode mode) {
    add_force(transform().transform_direction(force), mode);
}

void RigidBody::add_torque(const Vec3& torque, ForceMode mode) {
    if (!state_ || !state_->rb || kinematic_ || is_zero(torque)) return;
    btRigidBody& rb = *state_->rb;
    rb.activate(true);
    const btVector3 t = to_bt(torque);
    switch (mode) {
        case ForceMode::Force: rb.applyTorque(t); break;
        // Inertia differs from axis to axis, so no single factor will do as mass does for forces.
        case ForceMode::Acceleration: rb.applyTorque(torque_for(rb, t)); break;
        case ForceMode::Impulse: rb.applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            // Setting the velocity bypasses the angular factor that Bullet applies to torques, so
            // it is multiplied in here; an axis with factor 0 gains no spin.
            rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor());
            break;
    }
}

void RigidBody::add_relative_torque(const Vec3& torque, ForceMode mode) {
    add_torque(transform().transform_direction(torque), mode);
}

void RigidBody::add_force_at_position(const Vec3& force, const Vec3& world_point, ForceMode mode) {
    if (!state_ || !state_->rb || kinematic_ || is_zero(force)) return;
    btRigidBody& rb = *state_->rb;
    rb.activate(true);
    const btVector3 f = to_bt(force);
    // Bullet wants the point relative to the centre of mass, which is the origin of its body
    // transform.
    const btVector3 arm = to_bt(world_point) - rb.getWorldTransform().getOrigin();
    switch (mode) {
        case ForceMode::Force: rb.applyForce(f, arm); break;
        case ForceMode::Acceleration: rb.applyForce(f * mass_, arm); break;
        case ForceMode::Impulse: rb.applyImpulse(f, arm); break;
        case ForceMode::VelocityChange: rb.applyImpulse(f * mass_, arm); break;
    }
}

void RigidBody::push_quietly(const Vec3& force, const Vec3& world_point) {
    if (!state_ || !state_->rb || kinematic_) return;
    btRigidBody& rb = *state_->rb;
    rb.applyForce(to_bt(force), to_bt(world_point) - rb.getWorldTransform().getOrigin());
}

Vec3 RigidBody::point_velocity(const Vec3& world_point) const {
    if (!state_ || !state_->rb) return velocity_;
    const btRigidBody& rb = *state_->rb;
    const btVector3 arm = to_bt(world_point) - rb.getWorldTransform().getOrigin();
    // The turning adds angular velocity x arm: 2 rad/s about y at an arm of 3 along x adds 6 m/s
    // along -z.
    return to_vec(rb.getVelocityInLocalPoint(arm));
}

namespace {

// The mass a push along `direction` meets at `arm` from the centre of mass of a body in the
// world, `fallback` its own mass.
float mass_along(const btRigidBody& rb, const btVector3& arm, const Vec3& direction,
                 float fallback) {
    const btVector3 turn = arm.cross(to_bt(math::normalize(direction)));
    // The inverse mass grows by what the push spends on turning. With 2 kg, an arm of 1 across the
    // push and an inverse inertia of 0.5, it is 0.5 + 0.5, so the push meets 1 kg; a push straight
    // through the centre has no turn and meets all 2.
    const btScalar inverse = rb.getInvMass() + turn.dot(rb.getInvInertiaTensorWorld() * turn);
    // The sum is 0 for a body that Bullet cannot move, and the fallback avoids dividing by it.
    return inverse > 0 ? 1 / inverse : fallback;
}

}  // namespace

float RigidBody::effective_mass(const Vec3& world_point, const Vec3& direction) const {
    if (kinematic_) return 0;
    if (!state_ || !state_->rb) return mass_;
    const btRigidBody& rb = *state_->rb;
    const btVector3 arm = to_bt(world_point) - rb.getWorldTransform().getOrigin();
    return mass_along(rb, arm, direction, mass_);
}

void RigidBody::contact_response(const Vec3& world_point, const Vec3& a, const Vec3& b,
                                 Vec3& velocity, float& mass_a, float& mass_b) const {
    if (!state_ || !state_->rb) {
        velocity = velocity_;
        // Without a Bullet body there is no inertia to work with, so both directions get the plain
        // mass.
        mass_a = mass_b = kinematic_ ? 0 : mass_;
        return;
    }
    const btRigidBody& rb = *state_->rb;
    const btVector3 arm = to_bt(world_point) - rb.getWorldTransform().getOrigin();
    velocity = to_vec(rb.getVelocityInLocalPoint(arm));
    mass_a = kinematic_ ? 0 : mass_along(rb, arm, a, mass_);
    mass_b = kinematic_ ? 0 : mass_along(rb, arm, b, mass_);
}

Vec3 RigidBody::relative_point_velocity(const Vec3& local_point) const {
    return point_velocity(transform().transform_point(local_point));
}

}  // namespace engine
