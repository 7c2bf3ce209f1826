// Rigid bodies in the Bullet world: creation, compound shapes, mass and flags, teleports, and the
// passes just before and after the Bullet step.
//
// A body's Bullet transform sits at its centre of mass with the node's rotation; the compound's
// children are offset by the centre of mass, so node pose = body transform shifted back by it.

#include <algorithm>

#include "engine/core/node.h"
#include "engine/physics/bullet_state.h"

namespace engine {

using namespace physics_detail;

namespace {

// Thresholds below which a body may fall asleep (Bullet's defaults would put a slowly rolling
// car to sleep).
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.05f;

Vec3 abs_scale(const Node& node) { return glm::abs(node.transform().lossy_scale()); }

void clamp_angular(btRigidBody& rb, float max_speed) {
    const btVector3 w = rb.getAngularVelocity();
    const float len = w.length();
    if (len > max_speed && len > 0) rb.setAngularVelocity(w * (max_speed / len));
}

}  // namespace

BodyState& PhysicsWorld::Impl::make_body(RigidBody& body) {
    auto s = std::make_unique<BodyState>();
    s->body = &body;
    s->ref = Ref<RigidBody>(body);
    s->id = next_id++;
    s->owner.body = s.get();
    s->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(body.mass_, nullptr, s->compound.get(),
                                                  btVector3(1, 1, 1));
    info.m_friction = 0.6f;
    info.m_restitution = 0;
    s->rb = std::make_unique<btRigidBody>(info);
    s->rb->setUserPointer(&s->owner);
    s->rb->setSleepingThresholds(kSleepLinear, kSleepAngular);
    s->rb->setCollisionFlags(s->rb->getCollisionFlags() |
                             btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    s->rb->setLinearVelocity(to_bt(body.velocity_));
    s->rb->setAngularVelocity(to_bt(body.angular_velocity_));
    BodyState& ref = *s;
    bodies.push_back(std::move(s));
    return ref;
}

// Joints let go of the body first; its colliders are left unattached (triggers out of the
// Bullet world) for the next attachment pass to place.
void PhysicsWorld::Impl::destroy_body(BodyState& b) {
    for (auto& j : joints)
        if (j->a == &b || j->b == &b) destroy_joint(*j);
    for (ColliderState* c : b.triggers) {
        if (c->object) world.removeCollisionObject(c->object.get());
        c->object.reset();
        c->body = nullptr;
    }
    for (ColliderState* c : b.children) {
        c->body = nullptr;
        c->child_index = -1;
    }
    b.triggers.clear();
    b.children.clear();
    remove_from_world(b);
    b.rb.reset();
    b.compound.reset();
}

void PhysicsWorld::Impl::remove_from_world(BodyState& b) {
    if (!b.in_world) return;
    world.removeRigidBody(b.rb.get());
    b.in_world = false;
}

void PhysicsWorld::Impl::add_to_world(BodyState& b) {
    if (b.in_world) return;
    const bool dynamic = !b.kinematic;
    const int group = dynamic ? btBroadphaseProxy::DefaultFilter : btBroadphaseProxy::StaticFilter;
    const int mask = dynamic ? btBroadphaseProxy::AllFilter
                             : btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    world.addRigidBody(b.rb.get(), group, mask);
    if (!b.body->use_gravity_) b.rb->setGravity(btVector3(0, 0, 0));
    b.in_world = true;
}

btTransform PhysicsWorld::Impl::body_transform(const BodyState& b) const {
    const Transform& t = b.body->node().transform();
    const Quat q = t.rotation();
    return to_bt(t.position() + q * b.com, q);
}

namespace {

// Centre of the children's bounding boxes weighted by their volumes, in the body node's space.
Vec3 volume_center(const std::vector<ColliderState*>& children) {
    btVector3 sum(0, 0, 0);
    btScalar total = 0;
    for (const ColliderState* c : children) {
        if (!c->shape) continue;
        btVector3 lo, hi;
        c->shape->getAabb(c->pose, lo, hi);
        const btVector3 e = hi - lo;
        const btScalar volume = std::max(e.x() * e.y() * e.z(), btScalar(1e-9));
        sum += (lo + hi) * btScalar(0.5) * volume;
        total += volume;
    }
    return total > 0 ? to_vec(sum / total) : Vec3(0);
}

}  // namespace

Vec3 PhysicsWorld::Impl::desired_com(const BodyState& b) const {
    if (b.body->center_of_mass_set_) return b.body->center_of_mass_ * abs_scale(b.body->node());
    return volume_center(b.children);
}

// Builds a fresh compound from the solid colliders. The body leaves the Bullet world while its
// shape changes (its contact manifolds go with it and are found again at the next step).
void PhysicsWorld::Impl::rebuild_compound(BodyState& b) {
    remove_from_world(b);
    std::sort(b.children.begin(), b.children.end(),
              [](const ColliderState* x, const ColliderState* y) { return x->id < y->id; });
    for (ColliderState* c : b.children) c->pose = shape_pose_in_body(*c, b);
    b.com = desired_com(b);
    auto compound = std::make_unique<btCompoundShape>();
    int index = 0;
    for (ColliderState* c : b.children) {
        c->child_index = -1;
        if (!c->shape) continue;
        btTransform t = c->pose;
        t.setOrigin(t.getOrigin() - to_bt(b.com));
        compound->addChildShape(t, c->shape.get());
        c->child_index = index++;
    }
    b.rb->setCollisionShape(compound.get());
    b.compound = std::move(compound);
    apply_mass(b);
    const btTransform tr = body_transform(b);
    b.rb->setWorldTransform(tr);
    b.rb->setInterpolationWorldTransform(tr);
    btVector3 center;
    btScalar radius = 0;
    if (index > 0) b.compound->getBoundingSphere(center, radius);
    // Fast bodies sweep a sphere inside themselves between steps so they do not pass through
    // thin walls.
    b.rb->setCcdMotionThreshold(radius * 0.5f);
    b.rb->setCcdSweptSphereRadius(radius * 0.2f);
    b.shape_dirty = false;
    b.flags_dirty = true;
}

void PhysicsWorld::Impl::apply_mass(BodyState& b) {
    if (b.body->kinematic_) {
        b.rb->setMassProps(0, btVector3(0, 0, 0));
        b.rb->updateInertiaTensor();
        return;
    }
    const btScalar mass = b.body->mass_;
    btVector3 inertia(0, 0, 0);
    if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(mass, inertia);
    // A body with no solid collider turns like a 1 m cube.
    if (inertia.length2() < 1e-12f) inertia = btVector3(1, 1, 1) * (mass / 6.0f);
    b.rb->setMassProps(mass, inertia);
    b.rb->updateInertiaTensor();
}

void PhysicsWorld::Impl::apply_flags(BodyState& b) {
    RigidBody& body = *b.body;
    const bool readd = !b.in_world || body.kinematic_ != b.kinematic;
    if (readd) remove_from_world(b);
    int flags = b.rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.rb->setCollisionFlags(flags);
    b.kinematic = body.kinematic_;
    apply_mass(b);
    if (b.kinematic) {
        b.rb->forceActivationState(DISABLE_DEACTIVATION);
    } else if (b.rb->getActivationState() == DISABLE_DEACTIVATION) {
        b.rb->forceActivationState(ACTIVE_TAG);
        b.rb->activate(true);
    }
    if (body.use_gravity_) {
        b.rb->setFlags(b.rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.rb->setGravity(to_bt(owner.gravity()));
    } else {
        b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.rb->setGravity(btVector3(0, 0, 0));
    }
    const int c = body.constraints_;
    auto free_axis = [&](int bit) { return (c & bit) ? 0.0f : 1.0f; };
    b.rb->setLinearFactor(btVector3(free_axis(RigidBody::FreezePositionX),
                                    free_axis(RigidBody::FreezePositionY),
                                    free_axis(RigidBody::FreezePositionZ)));
    b.rb->setAngularFactor(btVector3(free_axis(RigidBody::FreezeRotationX),
                                     free_axis(RigidBody::FreezeRotationY),
                                     free_axis(RigidBody::FreezeRotationZ)));
    b.flags_dirty = false;
    if (readd) add_to_world(b);
}

// Children moved relative to the body (a wheel arm, a door): their compound entries follow.
// Runs just before refresh_center_of_mass.
void PhysicsWorld::Impl::refresh_children(BodyState& b) {
    bool moved = false;
    for (ColliderState* c : b.children) {
        if (c->child_index < 0) continue;
        const btTransform pose = shape_pose_in_body(*c, b);
        if ((pose.getOrigin() - c->pose.getOrigin()).length2() < 1e-12f &&
            (pose.getRotation() - c->pose.getRotation()).length2() < 1e-12f)
            continue;
        c->pose = pose;
        btTransform t = pose;
        t.setOrigin(t.getOrigin() - to_bt(b.com));
        b.compound->updateChildTransform(c->child_index, t, false);
        moved = true;
    }
    if (!moved) return;
    // A set centre of mass that moves too (refresh_center_of_mass, next) settles the compound
    // and the mass once for both.
    if (b.body->center_of_mass_set_ && !(math::sqr_magnitude(desired_com(b) - b.com) < 1e-12f))
        return;
    b.compound->recalculateLocalAabb();
    apply_mass(b);
}

// A new centre of mass keeps the node where it is: the compound shifts the other way, and the
// velocity of the new centre is that of the material point now there.
void PhysicsWorld::Impl::refresh_center_of_mass(BodyState& b) {
    const Vec3 com = desired_com(b);
    if (math::sqr_magnitude(com - b.com) < 1e-12f) return;
    const Quat q = b.body->node().transform().rotation();
    const btVector3 shift = to_bt(q * (com - b.com));
    b.rb->setLinearVelocity(b.rb->getLinearVelocity() + b.rb->getAngularVelocity().cross(shift));
    b.com = com;
    for (ColliderState* c : b.children) {
        if (c->child_index < 0) continue;
        btTransform t = c->pose;
        t.setOrigin(t.getOrigin() - to_bt(com));
        b.compound->updateChildTransform(c->child_index, t, false);
    }
    b.compound->recalculateLocalAabb();
    apply_mass(b);
    const btTransform tr = body_transform(b);
    b.rb->setWorldTransform(tr);
    b.rb->setInterpolationWorldTransform(tr);
    if (b.in_world) world.updateSingleAabb(b.rb.get());
}

// A pose written to the node (or a parent) since the body last wrote it moves the body there;
// the velocity is kept. A kinematic body only gets its new transform, so that Bullet derives
// its velocity from the move and pushes what it meets.
void PhysicsWorld::Impl::teleport_if_moved(BodyState& b) {
    Transform& t = b.body->node().transform();
    if (!t.has_changed()) return;
    t.clear_changed();
    b.drawn = false;  // the pose written from outside is the one to keep
    b.snap = true;
    const btTransform tr = body_transform(b);
    b.rb->setWorldTransform(tr);
    if (!b.kinematic) {
        b.rb->setInterpolationWorldTransform(tr);
        b.rb->activate(true);
    }
    if (b.in_world) world.updateSingleAabb(b.rb.get());
    move_riding_triggers(b);
}

void PhysicsWorld::Impl::move_riding_triggers(BodyState& b) {
    if (b.triggers.empty()) return;
    const Transform& t = b.body->node().transform();
    const btTransform node = to_bt(t.position(), t.rotation());
    for (ColliderState* c : b.triggers) {
        if (!c->object) continue;
        c->pose = shape_pose_in_body(*c, b);
        c->object->setWorldTransform(node * c->pose);
        world.updateSingleAabb(c->object.get());
    }
}

void PhysicsWorld::Impl::before_step(float dt) {
    for (auto& s : bodies) {
        BodyState& b = *s;
        if (!b.in_world) continue;
        btRigidBody& rb = *b.rb;
        b.active_before = rb.isActive();
        if (b.kinematic || !b.active_before) {
            b.velocity_before = to_vec(rb.getLinearVelocity());
            continue;
        }
        const RigidBody& body = *b.body;
        rb.setLinearVelocity(rb.getLinearVelocity() * std::max(0.0f, 1 - body.drag_ * dt));
        rb.setAngularVelocity(rb.getAngularVelocity() *
                              std::max(0.0f, 1 - body.angular_drag_ * dt));
        clamp_angular(rb, body.max_angular_velocity_);
        b.velocity_before = to_vec(rb.getLinearVelocity());
    }
}

void PhysicsWorld::Impl::after_step() {
    for (auto& s : bodies) {
        BodyState& b = *s;
        if (!b.in_world || b.kinematic) continue;
        btRigidBody& rb = *b.rb;
        if (!b.active_before && !rb.isActive()) continue;
        clamp_angular(rb, b.body->max_angular_velocity_);
        const btTransform& tr = rb.getWorldTransform();
        const Quat q = glm::normalize(to_quat(tr.getRotation()));
        Transform& t = b.body->node().transform();
        t.set_position_and_rotation(to_vec(tr.getOrigin()) - q * b.com, q);
        t.clear_changed();
        move_riding_triggers(b);
    }
}

}  // namespace engine
