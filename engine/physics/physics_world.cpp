/*
 * Keeps a Bullet world in step with the engine's nodes and components, and steps it. Adding,
 * removing or changing a component mostly just sets a dirty flag; sync later acts on these flags,
 * first settling which collider belongs to which body, then shapes, then bodies, then static
 * colliders and joints. simulate runs a full sync, lets the wheels push their bodies, steps Bullet
 * and reads the results back. Components and their state records point at each other, so whichever
 * goes first must clear the other's pointer. Collision filtering by layer goes through one check,
 * pair_allowed.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/physics/bullet_state.h"

namespace engine {

using namespace physics_detail;

namespace {

// No collider or no material reads as 0.6, the same friction that place_alone gives its collision
// objects.
float material_friction(const ColliderState* c) {
    if (!c || !c->collider->material()) return 0.6f;
    return c->collider->material()->dynamic_friction;
}

float material_bounce(const ColliderState* c) {
    if (!c || !c->collider->material()) return 0;
    return c->collider->material()->bounciness;
}

// Bullet keeps one friction per collision object; our materials belong to colliders, which may
// be children of one compound. Every new contact point takes the average of its two colliders.
bool combine_materials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                       const btCollisionObjectWrapper* w1, int, int index1) {
    // The child index matters when the object is a compound: one object may then stand for several
    // colliders, each with its own material.
    const ColliderState* a = collider_at(w0->getCollisionObject(), index0);
    const ColliderState* b = collider_at(w1->getCollisionObject(), index1);
    // A collider without material (0.6) on one with dynamic friction 0.2 gives 0.5 * (0.6 + 0.2) =
    // 0.4.
    cp.m_combinedFriction = 0.5f * (material_friction(a) + material_friction(b));
    cp.m_combinedRestitution = 0.5f * (material_bounce(a) + material_bounce(b));
    return true;
}

int tree_depth(const Node& node) {
    // Counts ancestors: a root gives 0, its child 1. resolve_topology sorts bodies by this number.
    int depth = 0;
    for (const Node* n = node.parent(); n; n = n->parent()) ++depth;
    return depth;
}

template <class T>
void erase_state(std::vector<std::unique_ptr<T>>& list, const T* state) {
    // Erasing the unique_ptr frees the state, so the caller must first clear the component's
    // pointer to it and must not use the state afterwards.
    std::erase_if(list, [&](const std::unique_ptr<T>& p) { return p.get() == state; });
}

}  // namespace

// ---- dispatcher -----------------------------------------------------------------------------

namespace physics_detail {

FilteringDispatcher::FilteringDispatcher(btCollisionConfiguration* config,
                                         const PhysicsWorld::Impl* impl)
    : btCollisionDispatcher(config), impl_(impl) {
    // Bullet calls this for each overlapping broadphase pair in place of its default callback,
    // which near_callback still uses for the allowed pairs.
    setNearCallback(&FilteringDispatcher::near_callback);
}

bool FilteringDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    return btCollisionDispatcher::needsCollision(a, b) && impl_->pair_allowed(a, b);
}

void FilteringDispatcher::near_callback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                        const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    auto& self = static_cast<FilteringDispatcher&>(dispatcher);
    // Overlapping pairs and their algorithms live on from step to step. If a pair that was
    // touching becomes forbidden, say by a layer change, merely skipping it would leave its old
    // contact points in the manifolds, so they are emptied here.
    if (!self.impl_->pair_allowed(a, b)) {
        if (pair.m_algorithm) {
            btManifoldArray manifolds;
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

void DynamicsWorld::createPredictiveContacts(btScalar time_step) {
    // Bullet's pass sweeps only bodies whose own shape is convex, and a compound is not. One
    // convex body is enough to need the whole pass, which goes through all the bodies itself; with
    // none, only its bookkeeping below is done.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        if (m_nonStaticRigidBodies[i]->getCollisionShape()->isConvex()) {
            btDiscreteDynamicsWorld::createPredictiveContacts(time_step);
            return;
        }
    }
    // What Bullet's pass leaves behind when it sweeps no body.
    releasePredictiveContacts();
    // A hit fraction of 1 lets the body travel its full motion in the step; a smaller value from
    // an earlier sweep would cut it short.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        m_nonStaticRigidBodies[i]->setHitFraction(1);
}

}  // namespace physics_detail

// ---- Impl -----------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o) {
    // All 32 bits set in every row: at the start each layer collides with each other and with
    // itself.
    std::fill(std::begin(layer_rows), std::end(layer_rows), ~std::uint32_t{0});
    // Static colliders only move when their node does; sync updates those by hand.
    world.setForceUpdateAllAabbs(false);
    world.getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
    // This is a global of Bullet, shared by every world in the process. Bullet calls it only for
    // contacts where at least one object carries CF_CUSTOM_MATERIAL_CALLBACK, which place_alone
    // sets.
    gContactAddedCallback = &combine_materials;
}

PhysicsWorld::Impl::~Impl() {
    // The order matters: joints go while the bodies they constrain still exist, and colliders
    // before bodies because detach edits the lists and compound of the collider's body. The
    // components may outlive the world, so their pointers into it are cleared.
    for (auto& j : joints) {
        destroy_joint(*j);
        j->joint->state_ = nullptr;
    }
    for (auto& c : colliders) {
        detach(*c);
        c->collider->state_ = nullptr;
        c->collider->world_ = nullptr;
    }
    for (auto& b : bodies) {
        destroy_body(*b);
        b->body->state_ = nullptr;
        b->body->world_ = nullptr;
    }
    // Wheels are held by plain pointer with no state record, so there is nothing to free here.
    for (WheelCollider* w : wheels) {
        w->world_ = nullptr;
        w->body_ = nullptr;
    }
}

bool PhysicsWorld::Impl::pair_allowed(const btCollisionObject* a,
                                      const btCollisionObject* b) const {
    const BodyState* ba = body_of(a);
    const BodyState* bb = body_of(b);
    // Parts of one body never collide with each other. The null test keeps two objects without a
    // body from counting as the same one.
    if (ba && ba == bb) return false;
    auto layer = [](const btCollisionObject* o) {
        const auto* owner = static_cast<const ObjectOwner*>(o->getUserPointer());
        if (!owner) return 0;
        // An object that stands for a single collider uses that collider's node; a body's object
        // uses the body's node, whatever layers its child colliders' nodes are on.
        if (owner->collider) return owner->collider->collider->node().layer();
        return owner->body ? owner->body->body->node().layer() : 0;
    };
    // Masking keeps the table index and the shift within 0..31; a node on layer 40 is treated as
    // layer 8.
    const int la = layer(a) & 31;
    const int lb = layer(b) & 31;
    // Row la holds one bit per other layer. set_layer_collision writes both rows, so the order of
    // the two objects does not change the answer.
    return (layer_rows[la] >> lb) & 1u;
}

BodyState* PhysicsWorld::Impl::find_body_on(const Node& node) const {
    // Looks at this node alone, unlike find_body, which climbs the parents. Bodies that are not in
    // the world have no state and are passed over.
    for (RigidBody* rb : node.get_components<RigidBody>())
        if (rb->state_) return rb->state_;
    return nullptr;
}

BodyState* PhysicsWorld::Impl::find_body(const Node& node) const {
    for (const Node* n = &node; n; n = n->parent())
        for (RigidBody* rb : n->get_components<RigidBody>())
            if (rb->state_) return rb->state_;
    return nullptr;
}

// Destroyed components read as gone at once but are told only at the end of the frame; they
// leave the world at the next step or query so that nothing collides with them meanwhile.
void PhysicsWorld::Impl::prune_destroyed() {
    // In these loops the index advances only past entries that stay, since erasing moves the next
    // entry into the same place. Joints come first, while the states of their bodies are still
    // there.
    for (std::size_t i = 0; i < joints.size();) {
        JointState& j = *joints[i];
        if (j.ref) {
            ++i;
            continue;
        }
        destroy_joint(j);
        j.joint->state_ = nullptr;
        joints.erase(joints.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (std::size_t i = 0; i < colliders.size();) {
        ColliderState& c = *colliders[i];
        if (c.ref) {
            ++i;
            continue;
        }
        forget_pairs_of(c, false);
        detach(c);
        c.collider->state_ = nullptr;
        colliders.erase(colliders.begin() + static_cast<std::ptrdiff_t>(i));
        topology_dirty = true;
    }
    for (std::size_t i = 0; i < bodies.size();) {
        BodyState& b = *bodies[i];
        if (b.ref) {
            ++i;
            continue;
        }
        destroy_body(b);  // its colliders stand alone until the next attachment pass
        b.body->state_ = nullptr;
        bodies.erase(bodies.begin() + static_cast<std::ptrdiff_t>(i));
        topology_dirty = true;
    }
    // A wheel has no state holding a reference, so it is asked directly whether it is destroyed.
    std::erase_if(wheels, [&](WheelCollider* w) {
        if (!w->is_destroyed()) return false;
        w->body_ = nullptr;
        topology_dirty = true;
        return true;
    });
}

// Attaches every collider and wheel to its nearest body (or to none) and every joint to its
// bodies. Runs only after something came, went or changed its trigger flag.
void PhysicsWorld::Impl::resolve_topology() {
    topology_dirty = false;
    for (auto& b : bodies) {
        Node& n = b->body->node();
        b->depth = tree_depth(n);
        b->wheels.clear();
        // Parent and root are remembered so that reparented can tell later whether the node has
        // moved in the tree.
        b->parent = n.parent();
        b->root = &n.root();
        b->body_below = false;
    }
    for (auto& b : bodies) {
        // The search starts at the parent, or the body would find itself. With bodies on A, its
        // child B and B's child C, C marks B and B marks A; C stays unmarked.
        const Node* up = b->body->node().parent();
        if (BodyState* above = up ? find_body(*up) : nullptr) above->body_below = true;
    }
    for (auto& c : colliders) {
        Node& n = c->collider->node();
        c->parent = n.parent();
        c->root = &n.root();
        BodyState* b = find_body(c->collider->node());
        // A collider on a body counts as placed even without an object of its own. One that stands
        // alone with no shape has neither, so it is tried again at each pass.
        const bool placed = c->object || c->body;
        if (placed && b == c->body && c->trigger == c->collider->is_trigger()) continue;
        // Must come before attach: detach relies on the old body and trigger flag to know which
        // list to leave, and attach overwrites both.
        detach(*c);
        attach(*c, b);
    }
    for (WheelCollider* w : wheels) {
        BodyState* b = find_body(w->node());
        w->body_ = b ? b->body : nullptr;
        if (b) b->wheels.push_back(w);
    }
    for (auto& j : joints) {
        // The first body must sit on the joint's own node, with no search upwards. The second is
        // null when nothing is connected or the connected body is not in the world.
        BodyState* a = find_body_on(j->joint->node());
        RigidBody* other = j->joint->connected_body.get();
        BodyState* b = other ? other->state_ : nullptr;
        // Only marked here; joints are checked at the end of a full sync, once bodies and shapes
        // are up to date.
        if (a != j->a || b != j->b || !j->constraint) j->dirty = true;
    }
    // Parents write their poses before their children do.
    std::stable_sort(bodies.begin(), bodies.end(),
                     [](const auto& x, const auto& y) { return x->depth < y->depth; });
}

// Nodes give no word when they move to another parent; a collider or body that did may now
// belong to another body, and parents must still write their poses first.
bool PhysicsWorld::Impl::reparented() const {
    for (const auto& c : colliders) {
        Node& n = c->collider->node();
        // The root is compared too because an ancestor may have been moved into another tree while
        // the node's own parent stayed the same.
        if (n.parent() != c->parent || &n.root() != c->root) return true;
    }
    for (const auto& b : bodies) {
        Node& n = b->body->node();
        if (n.parent() != b->parent || &n.root() != b->root) return true;
    }
    return false;
}

// ---- PhysicsWorld ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) { set_gravity(gravity_); }

// Reset by hand so that Impl takes itself apart while the world's other members still exist.
PhysicsWorld::~PhysicsWorld() { impl_.reset(); }

PhysicsWorld* PhysicsWorld::current() {
    Engine* engine = Engine::try_current();
    return engine ? engine->subsystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::set_gravity(const Vec3& g) {
    gravity_ = g;
    gravity_strength_ = math::magnitude(g);
    // Gravity (0, -10, 0) gives up (0, 1, 0). Zero gravity has no direction and would divide by
    // zero, so it falls back to +Y.
    world_up_ = gravity_strength_ > 0 ? -g / gravity_strength_ : Vec3(0, 1, 0);
    impl_->world.setGravity(to_bt(g));
    // Bullet only passes a new gravity to awake bodies; sleeping ones get it here.
    for (auto& b : impl_->bodies)
        if (b->body->use_gravity() && b->rb) b->rb->setGravity(to_bt(g));
}

void PhysicsWorld::set_layer_collision(int a, int b, bool collide) {
    // Shifting a 32-bit value by an amount outside 0..31 is undefined, so a bad layer is reported
    // and nothing changes.
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        log::error(cat("layer collision: layers are 0..31, got ", a, " and ", b));
        return;
    }
    const auto bit_b = std::uint32_t{1} << b;
    const auto bit_a = std::uint32_t{1} << a;
    // Both rows are written to keep the table symmetric: turning off 2 and 5 clears bit 5 of row 2
    // and bit 2 of row 5.
    impl_->layer_rows[a] =
        collide ? (impl_->layer_rows[a] | bit_b) : (impl_->layer_rows[a] & ~bit_b);
    impl_->layer_rows[b] =
        collide ? (impl_->layer_rows[b] | bit_a) : (impl_->layer_rows[b] & ~bit_a);
}

bool PhysicsWorld::layers_collide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (impl_->layer_rows[a] >> b) & 1u;
}

void PhysicsWorld::add(RigidBody& body) {
    // Adding twice does nothing. The body picks up its colliders, wheels and joints at the next
    // sync, when the topology is resolved.
    if (body.state_) return;
    BodyState& b = impl_->make_body(body);
    body.state_ = &b;
    impl_->topology_dirty = true;
}

void PhysicsWorld::remove(RigidBody& body) {
    BodyState* b = body.state_;
    if (!b) return;
    // The component takes over the simulated state while the Bullet body still exists; after
    // destroy_body there is nothing left to read.
    body.pull_state();
    impl_->destroy_body(*b);
    body.state_ = nullptr;
    erase_state(impl_->bodies, b);
    impl_->topology_dirty = true;
}

void PhysicsWorld::add(Collider& collider) {
    if (collider.state_) return;
    auto state = std::make_unique<ColliderState>();
    state->collider = &collider;
    state->ref = Ref<Collider>(collider);
    state->id = impl_->next_id++;
    // The collision object's user pointer leads to this owner record, so the state must not change
    // its address; holding it by unique_ptr keeps it in place when the list grows.
    state->owner.collider = state.get();
    collider.state_ = state.get();
    impl_->colliders.push_back(std::move(state));
    impl_->topology_dirty = true;
}

void PhysicsWorld::remove(Collider& collider) {
    ColliderState* c = collider.state_;
    if (!c) return;
    // Pairs and the collision object refer to this state, so both are dealt with before
    // erase_state frees it.
    impl_->forget_pairs_of(*c, true);
    impl_->detach(*c);
    collider.state_ = nullptr;
    erase_state(impl_->colliders, c);
    impl_->topology_dirty = true;
}

void PhysicsWorld::add(WheelCollider& wheel) {
    // With no state pointer to show that a wheel was already added, the list itself is searched.
    if (std::find(impl_->wheels.begin(), impl_->wheels.end(), &wheel) != impl_->wheels.end())
        return;
    impl_->wheels.push_back(&wheel);
    impl_->topology_dirty = true;
}

void PhysicsWorld::remove(WheelCollider& wheel) {
    std::erase(impl_->wheels, &wheel);
    // The wheel leaves its body's list at once, so no topology pass is needed.
    for (auto& b : impl_->bodies) std::erase(b->wheels, &wheel);
    wheel.body_ = nullptr;
}

void PhysicsWorld::add(ConfigurableJoint& joint) {
    if (joint.state_) return;
    auto state = std::make_unique<JointState>();
    state->joint = &joint;
    state->ref = Ref<ConfigurableJoint>(joint);
    joint.state_ = state.get();
    impl_->joints.push_back(std::move(state));
    impl_->topology_dirty = true;
}

void PhysicsWorld::remove(ConfigurableJoint& joint) {
    JointState* j = joint.state_;
    if (!j) return;
    impl_->destroy_joint(*j);
    joint.state_ = nullptr;
    erase_state(impl_->joints, j);
}

void PhysicsWorld::shape_changed(Collider& collider) {
    // Only marks the shape, so several setter calls before the next sync cost one rebuild.
    if (collider.state_) collider.state_->shape_dirty = true;
}

void PhysicsWorld::body_changed(RigidBody& body) {
    if (body.state_) body.state_->flags_dirty = true;
}

void PhysicsWorld::body_changed_topology() { impl_->topology_dirty = true; }

void PhysicsWorld::joint_changed(ConfigurableJoint& joint) {
    if (joint.state_) joint.state_->dirty = true;
}

// Brings the Bullet world up to date with the components: membership, shapes, centres of mass,
// flags, teleports and static moves.
void PhysicsWorld::sync(bool full) {
    Impl& w = *impl_;
    const TimeState* time = TimeState::current();
    const std::int64_t frame = time ? time->frame_count : 0;
    // A light sync prunes only when the frame count differs from the last pruning, which keeps
    // repeated queries in a frame cheap; a full sync prunes regardless.
    if (full || frame != w.pruned_frame) {
        w.pruned_frame = frame;
        w.prune_destroyed();
    }
    // Comes before the shape loop because attach builds shapes that are out of date and whether a
    // mesh is on a body decides how it is built.
    if (w.topology_dirty || (full && w.reparented())) w.resolve_topology();
    for (auto& c : w.colliders) {
        if (!w.shape_out_of_date(*c, full)) continue;
        w.build_shape(*c);
        // build_shape has freed the old shape. A body's compound is rebuilt in the loop below,
        // before any step; a collider standing alone needs a new object around the new shape.
        if (c->body && !c->trigger) {
            c->body->shape_dirty = true;
        } else {
            w.place_alone(*c);
        }
    }
    for (auto& b : w.bodies) {
        if (b->shape_dirty) {
            w.rebuild_compound(*b);
        } else if (full) {
            w.refresh_children(*b);
            w.refresh_center_of_mass(*b);
        }
        if (b->flags_dirty) w.apply_flags(*b);
        w.teleport_if_moved(*b);
    }
    // A light sync stops here: static colliders whose nodes moved, and joints, wait for the next
    // full one.
    if (!full) return;
    for (auto& c : w.colliders)
        if (!c->body) w.move_static_if_moved(*c);
    for (auto& j : w.joints) w.check_joint(*j);
}

// Wheels push their bodies only; nothing moves in the broadphase until the Bullet step, so the
// objects near one body's wheels are gathered once for all of their rays.
void PhysicsWorld::step_wheels(float dt) {
    // A scratch list kept in Impl, so its memory is reused from body to body and step to step.
    std::vector<WheelCollider*>& on = impl_->wheels_on;
    for (auto& b : impl_->bodies) {
        if (b->wheels.empty() || !b->in_world) continue;
        // All of the body's rays are aimed before the mass is shared, as the sharing looks at the
        // wheels together.
        for (WheelCollider* w : b->wheels) w->aim_ray();
        WheelCollider::share_sprung_mass(b->wheels, *b->body);
        on.clear();
        // Starts as an inside-out box, lower corner above upper, for the wheels' rays to widen.
        Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
        for (WheelCollider* w : b->wheels) {
            if (!w->is_active_and_enabled()) continue;
            w->ray_bounds(lo, hi);
            on.push_back(w);
        }
        if (on.empty()) continue;
        // If no ray widened the box, lo.x is still above hi.x and there is nothing to gather; the
        // wheels are simulated all the same.
        if (lo.x <= hi.x) impl_->begin_wheel_rays(*b->body, b->body->node().layer(), lo, hi);
        for (WheelCollider* w : on) w->simulate(dt, *b->body);
        impl_->end_wheel_rays();
    }
}

void PhysicsWorld::simulate(float dt) {
    // Written this way round so that NaN is refused along with zero and negative steps.
    if (!(dt > 0)) return;
    sync(true);
    step_wheels(dt);
    impl_->before_step(dt);
    // Zero substeps makes Bullet advance by exactly dt in one step, with no leftover time kept
    // inside: 0.02 gives a single step of 0.02.
    impl_->world.stepSimulation(dt, 0, dt);
    impl_->after_step();
    impl_->record_step_poses();
    ++steps_;
    // Comes last, when the poses are recorded and steps_ already includes this step.
    impl_->update_contacts();
}

void PhysicsWorld::before_physics_steps() { impl_->restore_physics_poses(); }

void PhysicsWorld::after_physics_steps(float alpha) { impl_->write_drawn_poses(alpha); }

}  // namespace engine
