#pragma once
// Private to engine/physics: the Bullet objects behind the physics components and the world's
// inner state. Only .cpp files of this folder include it; no public header does, so no Bullet
// type reaches the rest of the engine or the game.
//
// Ownership: the world owns every state object (in registration order, which keeps every pass
// deterministic); a component holds a plain pointer to its state while it is in the world.
// Every Bullet object is removed from the Bullet world before it is freed.

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"

namespace engine::physics_detail {

inline btVector3 to_bt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 to_vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion to_bt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat to_quat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform to_bt(const Vec3& p, const Quat& q) { return btTransform(to_bt(q), to_bt(p)); }

struct BodyState;
struct ColliderState;

/// What a Bullet collision object's user pointer points to: a body's compound, or a collider
/// that stands alone (static, or a trigger).
struct ObjectOwner {
    BodyState* body = nullptr;
    ColliderState* collider = nullptr;
};

struct ColliderState {
    Collider* collider = nullptr;
    Ref<Collider> ref;
    std::uint64_t id = 0;

    // The shape and what it was built from.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> triangles;  // storage of a triangle-mesh shape
    std::vector<float> heights;                 // storage of a heightfield (read in place)
    /// The parts of a shape built as a compound (a heightfield and the walls round it).
    std::vector<std::unique_ptr<btCollisionShape>> parts;
    ColliderShape::Kind kind = ColliderShape::Kind::None;
    Vec3 built_scale{1};
    std::uint64_t built_version = 0;
    bool shape_dirty = true;
    /// The shape's origin in the collider node's space, scale applied.
    Vec3 shape_offset{0};
    /// Heightfields ignore the node's rotation.
    bool world_aligned = false;
    /// A triangle mesh built as its hull because it sits on a moving body.
    bool built_on_body = false;

    /// Standing alone: the collision object of a static collider or of a trigger.
    std::unique_ptr<btCollisionObject> object;
    ObjectOwner owner;
    bool trigger = false;  // as placed in the world

    /// Attachment, resolved by sync.
    BodyState* body = nullptr;
    int child_index = -1;
    /// Shape pose relative to the body's node (unscaled), or its world pose when static.
    btTransform pose = btTransform::getIdentity();
    /// Where the node hung when attachments were last worked out, to notice re-parenting.
    const Node* parent = nullptr;
    const Node* root = nullptr;
    /// Last world pose of the collider's node, to notice moves of static colliders.
    Vec3 node_position{0};
    Quat node_rotation{1, 0, 0, 0};
};

struct BodyState {
    RigidBody* body = nullptr;
    Ref<RigidBody> ref;
    std::uint64_t id = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rb;
    ObjectOwner owner;
    /// Solid colliders in compound order (sorted by id, so the compound does not depend on the
    /// order they arrived in).
    std::vector<ColliderState*> children;
    /// Triggers riding on the body: separate objects that follow its pose.
    std::vector<ColliderState*> triggers;
    std::vector<WheelCollider*> wheels;
    /// Centre of mass in the node's unscaled local space; the compound is offset by it.
    Vec3 com{0};
    bool shape_dirty = true;
    bool flags_dirty = true;
    bool in_world = false;
    bool kinematic = false;  // as placed in the world
    Vec3 velocity_before{0};
    bool active_before = false;
    int depth = 0;
    const Node* parent = nullptr;
    const Node* root = nullptr;

    // Drawn poses (physics_drawn_poses.cpp). The node's pose after the last two steps, [1] the
    // latest; `snap` starts both afresh at the next step (the body came in or was teleported).
    Vec3 step_position[2] = {Vec3(0), Vec3(0)};
    Quat step_rotation[2] = {Quat(1, 0, 0, 0), Quat(1, 0, 0, 0)};
    bool posed = false;
    bool snap = true;
    /// The node holds a drawn pose that the next step must take back.
    bool drawn = false;
    /// Another body lies below this one's node: a drawn pose would carry it along, so this one
    /// is drawn where it is simulated.
    bool body_below = false;
};

struct JointState {
    ConfigurableJoint* joint = nullptr;
    Ref<ConfigurableJoint> ref;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    BodyState* a = nullptr;
    BodyState* b = nullptr;  // null: the world
    Vec3 com_a{0}, com_b{0};
    bool dirty = true;
};

/// Two colliders in contact, keyed by their ids (smaller first).
using PairKey = std::pair<std::uint64_t, std::uint64_t>;

struct PairRecord {
    ColliderState* a = nullptr;
    ColliderState* b = nullptr;
    bool trigger = false;
    /// Seen from a: normals push a away from b.
    std::vector<ContactPoint> points;
    Vec3 impulse_on_a{0};
};

/// A pair that ended because one side left the world; reported at the next delivery if both
/// colliders still exist.
struct EndedPair {
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger = false;
};

/// The collider of a collision object at a compound child index (or the object's own).
inline ColliderState* collider_at(const btCollisionObject* object, int index) {
    const auto* owner = static_cast<const ObjectOwner*>(object->getUserPointer());
    if (!owner) return nullptr;
    if (owner->collider) return owner->collider;
    if (!owner->body || index < 0) return nullptr;
    const auto& children = owner->body->children;
    for (ColliderState* c : children)
        if (c->child_index == index) return c;
    return nullptr;
}

/// The body a collision object belongs to: its compound's, or the body a trigger rides on.
inline BodyState* body_of(const btCollisionObject* object) {
    const auto* owner = static_cast<const ObjectOwner*>(object->getUserPointer());
    if (!owner) return nullptr;
    if (owner->body) return owner->body;
    return owner->collider ? owner->collider->body : nullptr;
}

/// Filters pairs every step (layers, a body against its own triggers) and empties the contact
/// manifolds of pairs that stopped passing, so a pair switched off mid-contact leaves no stale
/// points for the solver.
class FilteringDispatcher : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* config, const PhysicsWorld::Impl* impl);
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

private:
    static void near_callback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                              const btDispatcherInfo& info);
    const PhysicsWorld::Impl* impl_;
};

/// The Bullet world with its predictive contacts left out where Bullet would make none: it only
/// sweeps convex bodies for them, and a body's shape here is a compound. Bullet's own pass
/// would work out every body's next pose once more only to find that; a world holding a convex
/// body still runs it.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void createPredictiveContacts(btScalar time_step) override;
};

}  // namespace engine::physics_detail

namespace engine {

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration config;
    physics_detail::FilteringDispatcher dispatcher{&config, this};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    physics_detail::DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<std::unique_ptr<physics_detail::BodyState>> bodies;
    std::vector<std::unique_ptr<physics_detail::ColliderState>> colliders;
    std::vector<std::unique_ptr<physics_detail::JointState>> joints;
    std::vector<WheelCollider*> wheels;
    std::uint32_t layer_rows[32];
    bool topology_dirty = true;
    std::uint64_t next_id = 1;
    std::map<physics_detail::PairKey, physics_detail::PairRecord> pairs;
    std::vector<physics_detail::EndedPair> ended;
    std::int64_t pruned_frame = -1;
    /// The broadphase leaves near the wheels of the body whose wheels step now (`wheel_body`,
    /// null outside a body's wheel pass) that its wheel rays may hit, in the order a ray
    /// through the broadphase meets them, and the box round those rays (physics_queries.cpp).
    std::vector<const btDbvtNode*> wheel_leaves;
    const RigidBody* wheel_body = nullptr;
    int wheel_layer = 0;
    Vec3 wheel_lo{0}, wheel_hi{0};
    std::vector<WheelCollider*> wheels_on;

    // physics_world.cpp
    void prune_destroyed();
    void resolve_topology();
    bool reparented() const;
    physics_detail::BodyState* find_body(const Node& node) const;
    physics_detail::BodyState* find_body_on(const Node& node) const;
    bool pair_allowed(const btCollisionObject* a, const btCollisionObject* b) const;

    // physics_bodies.cpp
    physics_detail::BodyState& make_body(RigidBody& body);
    void destroy_body(physics_detail::BodyState& b);
    void remove_from_world(physics_detail::BodyState& b);
    void add_to_world(physics_detail::BodyState& b);
    void rebuild_compound(physics_detail::BodyState& b);
    void apply_mass(physics_detail::BodyState& b);
    void apply_flags(physics_detail::BodyState& b);
    void refresh_center_of_mass(physics_detail::BodyState& b);
    void refresh_children(physics_detail::BodyState& b);
    void teleport_if_moved(physics_detail::BodyState& b);
    btTransform body_transform(const physics_detail::BodyState& b) const;
    Vec3 desired_com(const physics_detail::BodyState& b) const;
    void before_step(float dt);
    void after_step();
    void move_riding_triggers(physics_detail::BodyState& b);

    // physics_drawn_poses.cpp
    void record_step_poses();
    void restore_physics_poses();
    void write_drawn_poses(float alpha);

    // physics_shapes.cpp
    bool shape_out_of_date(const physics_detail::ColliderState& c, bool full) const;
    void build_shape(physics_detail::ColliderState& c);
    void build_triangle_mesh(physics_detail::ColliderState& c, const Mesh& mesh, const Vec3& s);
    void build_heightfield(physics_detail::ColliderState& c, const TerrainData& data);
    btTransform shape_world_pose(const physics_detail::ColliderState& c) const;
    btTransform shape_pose_in_body(const physics_detail::ColliderState& c,
                                   const physics_detail::BodyState& b) const;
    void attach(physics_detail::ColliderState& c, physics_detail::BodyState* b);
    void detach(physics_detail::ColliderState& c);
    void place_alone(physics_detail::ColliderState& c);
    void move_static_if_moved(physics_detail::ColliderState& c);

    // physics_joints.cpp
    void build_joint(physics_detail::JointState& j);
    void destroy_joint(physics_detail::JointState& j);
    void check_joint(physics_detail::JointState& j);

    // physics_queries.cpp
    void begin_wheel_rays(const RigidBody& body, int layer, const Vec3& lo, const Vec3& hi);
    void end_wheel_rays();

    // physics_contacts.cpp
    void update_contacts();
    void forget_pairs_of(physics_detail::ColliderState& c, bool report);
};

}  // namespace engine
