#pragma once
// The physics subsystem: one Bullet discrete dynamics world, stepped once per physics step of
// the engine with no sub-steps, so that the same inputs give the same states.
//
// One step (simulate), in this order:
//   1. components destroyed since the last step leave the world;
//   2. sync: bodies and colliders that came or went are attached to their bodies, shapes whose
//      fields changed are rebuilt, poses written from outside teleport bodies and move static
//      colliders;
//   3. every wheel casts its ray and pushes its body;
//   4. drag, the angular speed cap, and each body's velocity kept for the contact reports;
//   5. the Bullet step;
//   6. bodies write their nodes' poses (parents before children), triggers on bodies follow;
//   7. contact and trigger begin/stay/end found by comparing this step's contact pairs with
//      the last step's, then delivered. Callbacks run only here, never inside the Bullet step.
//
// Drawn poses. A body set to interpolate (or extrapolate) is drawn between its last two steps:
// once the frame's steps are done, its node takes the pose that far between them (by the time
// left over in the step accumulator), so every drawn frame moves even when no step ran. Before
// the next step the node gets its simulated pose back. So a node's transform reads:
//   - in on_physics_step(), the simulation and the contact and trigger callbacks, routines
//     waiting for a physics step: the simulated pose, as for any body;
//   - in first frames, on_frame(), on_late_frame(), rendering: the drawn pose, up to one step
//     behind the simulation (queries still hit the simulated pose).
// A pose written to the node from outside at any time is a teleport, as for any body: it is
// kept, and the drawn poses start again from it. A body with another body below its node, and
// a kinematic body, is drawn where it is simulated.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics.h"

namespace engine {

class Collider;
class ConfigurableJoint;
class RigidBody;
class WheelCollider;

class PhysicsWorld : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The physics world of the running engine, or null.
    static PhysicsWorld* current();

    void simulate(float dt) override;
    void before_physics_steps() override;
    void after_physics_steps(float alpha) override;

    Vec3 gravity() const { return gravity_; }
    void set_gravity(const Vec3& g);
    bool queries_hit_triggers() const { return queries_hit_triggers_; }
    void set_queries_hit_triggers(bool hit) { queries_hit_triggers_ = hit; }
    void set_layer_collision(int a, int b, bool collide);
    bool layers_collide(int a, int b) const;
    /// Physics steps run so far.
    std::int64_t steps() const { return steps_; }

    // Queries (see physics.h for the rules). `ignore` leaves one body out (null: none).
    std::vector<RaycastHit> raycast_all(const Vec3& origin, const Vec3& direction,
                                        float max_distance, int layer_mask, bool triggers,
                                        const RigidBody* ignore = nullptr);
    bool raycast(const Vec3& origin, const Vec3& direction, float max_distance, int layer_mask,
                 bool triggers, RaycastHit& hit, const RigidBody* ignore = nullptr);
    std::vector<RaycastHit> sphere_cast_all(const Vec3& origin, float radius, const Vec3& direction,
                                            float max_distance, int layer_mask, bool triggers);
    std::vector<Collider*> overlap_sphere(const Vec3& center, float radius, int layer_mask,
                                          bool triggers);

    // Membership, called by the components as they switch on and off.
    void add(RigidBody& body);
    void remove(RigidBody& body);
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(WheelCollider& wheel);
    void remove(WheelCollider& wheel);
    void add(ConfigurableJoint& joint);
    void remove(ConfigurableJoint& joint);

    // Changes that the next sync applies (called by the components).
    void shape_changed(Collider& collider);
    void body_changed(RigidBody& body);
    void joint_changed(ConfigurableJoint& joint);
    /// Attachments are worked out again at the next sync (a trigger flag changed).
    void body_changed_topology();

    /// What the world holds now, for leak checks over many scene loads.
    struct Census {
        int bodies = 0, colliders = 0, joints = 0, wheels = 0;
        /// Objects in the Bullet world (bodies placed, standalone colliders and triggers).
        int bullet_objects = 0;
        /// Contact pairs remembered between steps.
        int pairs = 0;
    };
    Census census() const;

    struct Impl;

private:
    friend class WheelCollider;
    /// A wheel's ray from `origin` along `direction` for `length` as `wheel_ray` casts it: its
    /// end `to` and its length `cut`; false for a ray of no length or direction. Worked out once
    /// a step, so the box round a body's rays and the rays themselves are the same segments.
    static bool wheel_segment(const Vec3& origin, const Vec3& direction, float length, Vec3& to,
                              float& cut);
    /// The ray of a wheel of `body` (whose node is on `layer`) from `origin` to `to`, `length`
    /// long (from `wheel_segment`): no sync (the step has just run one), no triggers, the
    /// body's own colliders left out, layers by the collision matrix.
    bool wheel_ray(const Vec3& origin, const Vec3& to, float length, const RigidBody& body,
                   int layer, RaycastHit& hit);
    /// A full sync before each step; queries run a light one (membership, new shapes,
    /// teleports) at most once per frame for membership.
    void sync(bool full);
    void step_wheels(float dt);
    /// Gravity's strength and the world's up (against gravity, +Y with none), which every wheel
    /// reads every step; set with the gravity.
    float gravity_strength() const { return gravity_strength_; }
    const Vec3& world_up() const { return world_up_; }

    Vec3 gravity_{0, -9.81f, 0};
    float gravity_strength_ = 0;
    Vec3 world_up_{0, 1, 0};
    std::unique_ptr<Impl> impl_;
    bool queries_hit_triggers_ = true;
    std::int64_t steps_ = 0;
};

}  // namespace engine
