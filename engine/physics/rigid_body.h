#pragma once
// A body moved by the physics world. The colliders on its node and on child nodes that have no
// body of their own form its shape. After every physics step the body writes its node's world
// pose; a pose written to the node (or to a parent) from outside moves the body there at the
// next step or query, keeping its velocity.
//
// Values set while the body is not in a world (its node inactive, no physics subsystem) are
// kept and take effect when it enters one.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/mathf.h"

namespace engine {

namespace physics_detail {
struct BodyState;
}
class PhysicsWorld;

/// How a force argument is read.
enum class ForceMode {
    /// Newtons, spread over the next physics step.
    Force,
    /// m/s^2 (rad/s^2 for torques) whatever the mass, over the next physics step.
    Acceleration,
    /// N s, at once.
    Impulse,
    /// m/s (rad/s for torques) whatever the mass, at once.
    VelocityChange,
};

class RigidBody : public Component {
public:
    /// Frozen axes, in world space; combine with |.
    enum Constraint {
        FreezeNone = 0,
        FreezePositionX = 1 << 1,
        FreezePositionY = 1 << 2,
        FreezePositionZ = 1 << 3,
        FreezeRotationX = 1 << 4,
        FreezeRotationY = 1 << 5,
        FreezeRotationZ = 1 << 6,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };
    /// A hint for rendering between physics steps; the simulation does not read it.
    enum class Interpolation { None, Interpolate, Extrapolate };

    RigidBody() = default;
    ~RigidBody() override;

    /// Mass in kg (at least 1e-4).
    float mass() const { return mass_; }
    void set_mass(float kg);
    /// Linear drag: the velocity loses drag * dt of itself every step.
    float drag() const { return drag_; }
    void set_drag(float drag);
    /// The same for the angular velocity.
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float drag);

    /// World velocity in m/s.
    Vec3 velocity() const;
    void set_velocity(const Vec3& v);
    /// World angular velocity in rad/s.
    Vec3 angular_velocity() const;
    void set_angular_velocity(const Vec3& w);
    /// The velocity in the body's own axes (x right, y up, z forward).
    Vec3 local_velocity() const;
    /// The angular velocity in the body's own axes.
    Vec3 local_angular_velocity() const;

    /// Centre of mass in the node's local space. Until set it is the volume-weighted centre of
    /// the body's colliders (the node origin when it has none).
    Vec3 center_of_mass() const;
    /// Setting the same value again costs nothing, so it may be set every step.
    void set_center_of_mass(const Vec3& local);
    /// Goes back to the centre computed from the colliders.
    void reset_center_of_mass();
    Vec3 world_center_of_mass() const;
    /// Principal moments of inertia (kg m^2) about the centre of mass, computed from the
    /// shape's bounding box and the mass.
    Vec3 inertia_tensor() const;

    /// Cap of the angular speed in rad/s (7 by default).
    float max_angular_velocity() const { return max_angular_velocity_; }
    void set_max_angular_velocity(float rad_per_s);

    /// A kinematic body follows its node and pushes others without being pushed.
    bool is_kinematic() const { return kinematic_; }
    void set_kinematic(bool kinematic);
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool on);
    /// Constraint flags.
    int constraints() const { return constraints_; }
    void set_constraints(int flags);
    Interpolation interpolation() const { return interpolation_; }
    void set_interpolation(Interpolation mode) { interpolation_ = mode; }

    /// A sleeping body is not simulated until something touches it, a force is added or it is
    /// woken.
    bool is_sleeping() const;
    void sleep();
    void wake_up();

    /// A force at the centre of mass (world axes).
    void add_force(const Vec3& force, ForceMode mode = ForceMode::Force);
    /// A force at the centre of mass in the body's own axes.
    void add_relative_force(const Vec3& force, ForceMode mode = ForceMode::Force);
    /// A torque in world axes.
    void add_torque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    /// A torque in the body's own axes.
    void add_relative_torque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    /// A force at a world point: it also turns the body about its centre of mass.
    void add_force_at_position(const Vec3& force, const Vec3& world_point,
                               ForceMode mode = ForceMode::Force);

    /// Velocity of the body's material at a world point.
    Vec3 point_velocity(const Vec3& world_point) const;
    /// Velocity at a point given in the node's local space.
    Vec3 relative_point_velocity(const Vec3& local_point) const;
    /// The mass a push along `direction` at `world_point` meets: the body's mass, lowered by
    /// the turning the push causes about the centre of mass (0 for a kinematic body).
    float effective_mass(const Vec3& world_point, const Vec3& direction) const;

    void on_switch_on() final;
    void on_switch_off() final;
    void on_destroy() final;

private:
    friend class PhysicsWorld;
    friend class WheelCollider;
    /// A force at a world point for the next step that does not keep the body awake (wheels
    /// push every step; a parked car must still be able to fall asleep).
    void push_quietly(const Vec3& force, const Vec3& world_point);
    /// `point_velocity` and `effective_mass` along `a` and along `b` at one world point, its arm
    /// worked out once (a wheel needs all three at its contact every step).
    void contact_response(const Vec3& world_point, const Vec3& a, const Vec3& b, Vec3& velocity,
                          float& mass_a, float& mass_b) const;
    void push_settings();
    void pull_state();

    physics_detail::BodyState* state_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    float mass_ = 1;
    float drag_ = 0;
    float angular_drag_ = 0.05f;
    Vec3 velocity_{0};
    Vec3 angular_velocity_{0};
    Vec3 center_of_mass_{0};
    bool center_of_mass_set_ = false;
    float max_angular_velocity_ = 7;
    bool kinematic_ = false;
    bool use_gravity_ = true;
    int constraints_ = FreezeNone;
    Interpolation interpolation_ = Interpolation::None;
};

}  // namespace engine
