#pragma once
// A wheel with suspension and tyre, ours rather than a Bullet shape. Every physics step, before
// the world steps, it casts a ray from the mount point (its node's `center`) along the node's
// own down axis (so tilting the node for camber tilts the suspension), pushes the body with a
// spring and damper at the contact, spins the wheel with the motor and brake torques against
// the tyre's grip, and pushes the body with the tyre forces the friction curves give for the
// slips, taken together (a locked or spinning wheel has little sideways grip left). Near
// standstill the tyre holds like static friction, so a braked car rests on a slope. The ray
// never hits the wheel's own body or any trigger.
//
// A sleeping body is left asleep until a wheel's torque, brake or steer changes, or while a
// motor torque is applied.
//
// Slip conventions (what the game's thresholds assume):
//   forward slip   = (spin speed at the rim - ground speed along the tyre) / max(|ground
//                    speed|, 1 m/s): positive under wheelspin, negative under a locked brake
//                    while rolling forward; about 0.2 at the default forward extremum.
//   sideways slip  = the slip angle in radians, positive when the contact patch slides towards
//                    the wheel's right; about 0.25 at the default sideways extremum.
// Defaults suit a 1200 kg car on four wheels.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/mathf.h"
#include "engine/physics/wheel_friction_curve.h"

namespace engine {

class Collider;
class PhysicsWorld;
class RigidBody;
struct RaycastHit;

/// A spring with a damper and a rest point.
struct JointSpring {
    /// N/m.
    float spring = 35000;
    /// N/(m/s).
    float damper = 4500;
    /// Rest point of the suspension: 0 fully extended, 1 fully compressed.
    float target_position = 0.5f;
};

struct WheelHit {
    Vec3 point{0};
    Vec3 normal{0};
    /// The tyre's rolling direction on the ground (steer included).
    Vec3 forward_dir{0};
    /// The tyre's right on the ground.
    Vec3 sideways_dir{0};
    /// The suspension load in N.
    float force = 0;
    float forward_slip = 0;
    float sideways_slip = 0;
    Collider* collider = nullptr;
};

class WheelCollider : public Component {
public:
    /// The mount point in the node's local space.
    Vec3 center{0};
    float radius = 0.35f;
    /// Travel of the suspension in metres.
    float suspension_distance = 0.3f;
    JointSpring suspension_spring;
    /// Mass of the wheel in kg (its spin inertia is 0.5 * mass * radius^2).
    float mass = 20;
    /// Torque per rad/s that slows the spin.
    float wheel_damping_rate = 0.25f;
    /// Height of the point where the tyre forces act, above the contact along the suspension
    /// axis (0 = at the contact, radius = at the wheel centre; higher gives less body roll).
    float force_app_point_distance = 0;
    WheelFrictionCurve forward_friction{0.2f, 1, 0.8f, 0.75f, 1};
    WheelFrictionCurve sideways_friction{0.25f, 1, 0.5f, 0.75f, 1};
    /// N m, positive drives forward.
    float motor_torque = 0;
    /// N m, never negative in effect; it slows the spin and never reverses it.
    float brake_torque = 0;
    /// Degrees about the suspension axis, positive turns right.
    float steer_angle = 0;

    /// Spin in revolutions per minute, positive rolling forward.
    float rpm() const { return omega_ * 60.0f / (2.0f * math::kPi); }
    /// Spin in rad/s.
    float angular_velocity() const { return omega_; }
    bool is_grounded() const { return grounded_; }
    /// The last step's contact; false with a zero point when airborne.
    bool get_ground_hit(WheelHit& hit) const {
        hit = hit_;
        return grounded_;
    }
    /// Centre of the wheel (on the suspension) and its rotation (steer and spin included).
    void get_world_pose(Vec3& position, Quat& rotation) const;
    /// The wheel's centre alone, as `get_world_pose` gives it, for callers that need no turn.
    Vec3 world_position() const {
        const Transform& t = transform();
        return t.transform_point(center) -
               t.up() * (had_step_ ? spring_length_ : std::max(suspension_distance, 0.0f));
    }
    /// The share of the body's mass this wheel carries at rest.
    float sprung_mass() const { return sprung_mass_; }
    /// The body the wheel pushes: the nearest body at or above its node.
    RigidBody* attached_body() const;

    void on_switch_on() override;
    void on_switch_off() override;
    void on_destroy() override;

private:
    friend class PhysicsWorld;
    struct Ground;
    struct Tyre;
    /// Shares the body's mass among its wheels by where they stand around its centre of mass
    /// (the least uneven split that balances the body), after every wheel's `aim_ray`.
    static void share_sprung_mass(const std::vector<WheelCollider*>& wheels, const RigidBody& body);
    /// Takes this step's mount point and ray from the node's pose (before the body's wheels
    /// share its mass and cast).
    void aim_ray();
    /// Grows the box `lo`..`hi` round this step's ray.
    void ray_bounds(Vec3& lo, Vec3& hi) const;
    /// One physics step of the wheel on `body` (called by the world before it steps, after
    /// `aim_ray`).
    void simulate(float dt, RigidBody& body);
    void simulate_airborne(float dt);
    Ground ground_at(const RaycastHit& h, const RigidBody& body);
    Quat steer_turn(const Vec3& axis);
    void spin_on_ground(float dt, const Ground& g, float alpha, float& fx, float& fy);
    void hold_at_standstill(float dt, const Ground& g, float& fx, float& fy) const;
    void report_ground(const Ground& g, float alpha, Collider* collider);
    void report_airborne();

    PhysicsWorld* world_ = nullptr;
    // This step's ray: from the mount point along the suspension axis `up_`, downwards, to
    // `ray_end_`, `ray_length_` long; `has_ray_` false for a wheel with no ray to cast.
    Vec3 mount_{0};
    Vec3 up_{0};
    Vec3 ray_end_{0};
    float ray_length_ = 0;
    bool has_ray_ = false;
    RigidBody* body_ = nullptr;
    float sprung_mass_ = 0;
    int wheels_on_body_ = 1;
    float omega_ = 0;
    float spin_angle_ = 0;  // degrees
    float spring_length_ = 0;
    bool grounded_ = false;
    bool had_step_ = false;
    float last_motor_ = 0;
    float last_brake_ = 0;
    float last_steer_ = 0;
    // The steer's turn for the steer angle whose bits are `steer_bits_` (see steer_turn).
    bool has_steer_turn_ = false;
    std::uint32_t steer_bits_ = 0;
    float steer_sin_ = 0, steer_cos_ = 1;
    WheelHit hit_;
};

}  // namespace engine
