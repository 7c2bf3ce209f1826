// The wheel's step, in this order: ray along the node's down axis; suspension load from the
// spring, the damper (on the body's motion now) and the sprung weight; the tyre frame on the
// ground; the spin integrated against the tyre in sub-steps (implicitly, since a light wheel on
// a stiff tyre is far stiffer than one physics step), with both tyre forces from the combined
// slip; a static hold near standstill; the forces on the body at the application point.

#include "engine/physics/wheel_collider.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/node.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine {

namespace {

// Ground speed below which slips are measured against this floor instead (standstill is not
// singular), and below which the tyre starts to hold like static friction.
constexpr float kMinSpeed = 1.0f;
constexpr int kSpinSubsteps = 8;

float signum(float x) { return x > 0 ? 1.0f : (x < 0 ? -1.0f : 0.0f); }

// Slips and forces stay far from float overflow; std::hypot's care costs more than it buys here.
float length2d(float x, float y) { return std::sqrt(x * x + y * y); }

// Both forces scaled by the same factor so that together they stay within the grip `limit`.
float circle_scale(float fx, float fy, float limit) {
    const float total = length2d(fx, fy);
    return total > limit && total > 0 ? limit / total : 1.0f;
}

}  // namespace

struct WheelCollider::Ground {
    Vec3 point{0}, normal{0}, up{0}, forward{0}, side{0};
    Vec3 gravity{0};
    float load = 0;
    float vx = 0, vy = 0;
    // The mass this wheel may stop on its own along each tyre axis: the body's effective mass
    // at the contact shared by the wheels (they push at the same time).
    float hold_forward = 0, hold_side = 0;
};

void WheelCollider::get_world_pose(Vec3& position, Quat& rotation) const {
    const Transform& t = transform();
    const Vec3 up = t.up();
    position = world_position();
    rotation = math::angle_axis(steer_angle, up) * t.rotation() *
               math::angle_axis(spin_angle_, Vec3(1, 0, 0));
}

RigidBody* WheelCollider::attached_body() const {
    if (body_) return body_;
    return node().get_component_in_parent<RigidBody>();
}

void WheelCollider::on_switch_on() {
    world_ = PhysicsWorld::current();
    if (world_) world_->add(*this);
}

void WheelCollider::on_switch_off() {
    if (world_) world_->remove(*this);
    world_ = nullptr;
}

void WheelCollider::on_destroy() { on_switch_off(); }

// The least uneven split of the body's mass that still balances it about its centre of mass:
// w = M/n + A^T l with A's rows (1, x_i, z_i), solved so that A w = (M, 0, 0). Reads each
// wheel's mount point as `aim_ray` took it this step.
void WheelCollider::share_sprung_mass(const std::vector<WheelCollider*>& wheels,
                                      const RigidBody& body) {
    const std::size_t n = wheels.size();
    if (n == 0) return;
    const double mass = body.mass();
    const Quat to_body = glm::inverse(body.transform().rotation());
    const Vec3 com = body.world_center_of_mass();
    // Room for the usual few wheels without an allocation every step.
    constexpr std::size_t kInline = 8;
    double inline_room[3 * kInline];
    std::vector<double> heap_room;
    double* xs = inline_room;
    if (n > kInline) {
        heap_room.resize(3 * n);
        xs = heap_room.data();
    }
    double* zs = xs + n;
    double* w = zs + n;
    double sx = 0, sz = 0, sxx = 0, sxz = 0, szz = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 local = to_body * (wheels[i]->mount_ - com);
        xs[i] = local.x;
        zs[i] = local.z;
        sx += xs[i], sz += zs[i];
        sxx += xs[i] * xs[i], sxz += xs[i] * zs[i], szz += zs[i] * zs[i];
    }
    const double even = mass / static_cast<double>(n);
    // Only the balance rows need solving (the sum row is met by the even share); a small ridge
    // keeps wheels in a line (a bike) solvable.
    const double ridge = 1e-6 * (1 + sxx + szz);
    const double a = sxx + ridge - sx * sx / static_cast<double>(n);
    const double b = sxz - sx * sz / static_cast<double>(n);
    const double d = szz + ridge - sz * sz / static_cast<double>(n);
    const double rx = -even * sx, rz = -even * sz;
    const double det = a * d - b * b;
    double lx = 0, lz = 0;
    if (std::abs(det) > 1e-12) {
        lx = (rx * d - b * rz) / det;
        lz = (a * rz - b * rx) / det;
    }
    const double l0 = -(lx * sx + lz * sz) / static_cast<double>(n);
    double total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        w[i] = std::max(0.0, even + l0 + lx * xs[i] + lz * zs[i]);
        total += w[i];
    }
    for (std::size_t i = 0; i < n; ++i) {
        wheels[i]->sprung_mass_ = static_cast<float>(total > 0 ? w[i] * mass / total : even);
        wheels[i]->wheels_on_body_ = static_cast<int>(n);
    }
}

void WheelCollider::aim_ray() {
    const Transform& t = transform();
    mount_ = t.transform_point(center);
    up_ = t.up();
    const float length = std::max(suspension_distance, 0.0f) + std::max(radius, 0.01f);
    has_ray_ = PhysicsWorld::wheel_segment(mount_, -up_, length, ray_end_, ray_length_);
}

void WheelCollider::ray_bounds(Vec3& lo, Vec3& hi) const {
    if (!has_ray_) return;
    lo = glm::min(lo, glm::min(mount_, ray_end_));
    hi = glm::max(hi, glm::max(mount_, ray_end_));
}

void WheelCollider::simulate(float dt, RigidBody& body) {
    const bool inputs_changed =
        motor_torque != last_motor_ || brake_torque != last_brake_ || steer_angle != last_steer_;
    last_motor_ = motor_torque;
    last_brake_ = brake_torque;
    last_steer_ = steer_angle;
    // Nothing in the wheel's step below puts the body to sleep or wakes it.
    bool asleep = body.is_sleeping();
    if (asleep && (inputs_changed || motor_torque != 0)) {
        body.wake_up();
        asleep = body.is_sleeping();
    }

    RaycastHit h;
    if (!has_ray_ ||
        !world_->wheel_ray(mount_, ray_end_, ray_length_, body, body.node().layer(), h)) {
        simulate_airborne(dt);
        return;
    }
    const Ground g = ground_at(h, body);
    const float alpha = std::atan2(g.vy, std::max(std::abs(g.vx), kMinSpeed));
    float fx = 0, fy = 0;
    spin_on_ground(dt, g, alpha, fx, fy);
    hold_at_standstill(dt, g, fx, fy);
    report_ground(g, alpha, h.collider);
    spin_angle_ = math::repeat(spin_angle_ + omega_ * dt * math::kRad2Deg, 360.0f);

    if (asleep) return;
    const Vec3 force = g.up * g.load + g.forward * fx + g.side * fy;
    const Vec3 at = g.point + g.up * force_app_point_distance;
    body.push_quietly(force, at);
    if (h.body && h.body != &body) h.body->add_force_at_position(-force, g.point);
}

// The contact: the suspension load from the spring, the damper and the sprung weight; the tyre's
// axes on the ground; the contact's velocity along them.
WheelCollider::Ground WheelCollider::ground_at(const RaycastHit& h, const RigidBody& body) {
    const Transform& t = transform();
    Ground g;
    g.point = h.point;
    g.normal = h.normal;
    g.up = up_;
    g.gravity = world_->gravity();
    const float gravity = world_->gravity_strength();
    const Vec3& world_up = world_->world_up();

    const float travel = std::max(suspension_distance, 0.0f);
    spring_length_ = std::clamp(h.distance - std::max(radius, 0.01f), 0.0f, travel);
    had_step_ = true;
    grounded_ = true;
    const float compression = travel - spring_length_;
    // The compression rate from the body's motion now rather than from the last step's
    // compression: a damper that lags a step rings on a light, stiff body.
    Vec3 closing = body.point_velocity(mount_);
    if (h.body && h.body != &body) closing -= h.body->point_velocity(h.point);
    const float rate = -math::dot(closing, g.up);
    const JointSpring& sp = suspension_spring;
    const float rest = math::clamp01(sp.target_position) * travel;
    const float weight = sprung_mass_ * gravity * std::max(0.0f, math::dot(g.normal, world_up));
    g.load = std::max(0.0f, weight + sp.spring * (compression - rest) + sp.damper * rate);

    const Vec3 heading = steer_turn(g.up) * t.forward();
    g.forward = math::normalize(math::project_on_plane(heading, g.normal));
    if (g.forward == Vec3(0)) g.forward = math::normalize(math::cross(t.right(), g.normal));
    g.side = math::normalize(math::cross(g.normal, g.forward));
    Vec3 v;
    float mass_forward = 0, mass_side = 0;
    body.contact_response(g.point, g.forward, g.side, v, mass_forward, mass_side);
    if (h.body && h.body != &body) v -= h.body->point_velocity(g.point);
    g.vx = math::dot(v, g.forward);
    g.vy = math::dot(v, g.side);
    const float share = 1.0f / static_cast<float>(std::max(wheels_on_body_, 1));
    g.hold_forward = mass_forward * share;
    g.hold_side = mass_side * share;
    return g;
}

// The steer about `axis`, as math::angle_axis turns it. The half angle's sine and cosine are
// kept while the steer angle stays the same to the bit (a rear wheel never steers; -0 turns
// the other way in the last bit).
Quat WheelCollider::steer_turn(const Vec3& axis) {
    const Vec3 n = math::normalize(axis);
    if (n == Vec3(0.0f)) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    const auto bits = std::bit_cast<std::uint32_t>(steer_angle);
    if (!has_steer_turn_ || bits != steer_bits_) {
        const float half = steer_angle * math::kDeg2Rad * 0.5f;
        steer_sin_ = std::sin(half);
        steer_cos_ = std::cos(half);
        steer_bits_ = bits;
        has_steer_turn_ = true;
    }
    return Quat(steer_cos_, n * steer_sin_);
}

// Near standstill the tyre holds like static friction (forward only while a brake holds the
// wheel): it cancels the contact's motion, as far as its share of the body's effective mass
// goes, and the pull along the ground. The shares of the weight add up to the body's, so a
// parked car rests with no creep. Last, both forces stay within the tyre's grip.
void WheelCollider::hold_at_standstill(float dt, const Ground& g, float& fx, float& fy) const {
    const float peak_fwd = forward_friction.peak() * forward_friction.stiffness * g.load;
    const float peak_side = sideways_friction.peak() * sideways_friction.stiffness * g.load;
    const float hold = math::clamp01(1 - length2d(g.vx, g.vy) / kMinSpeed);
    if (hold > 0) {
        // What pulls the wheel's share along the ground: gravity on its share of the weight,
        // and its own suspension push wherever the body leans away from the ground's normal.
        const Vec3 pull = sprung_mass_ * g.gravity + g.up * g.load;
        const float fy_hold =
            std::clamp(-g.hold_side * g.vy / dt - math::dot(pull, g.side), -peak_side, peak_side);
        fy = math::lerp_unclamped(fy, fy_hold, hold);
        if (brake_torque > 0 && omega_ == 0) {
            const float cap = std::min(peak_fwd, brake_torque / std::max(radius, 0.01f));
            const float fx_hold =
                std::clamp(-g.hold_forward * g.vx / dt - math::dot(pull, g.forward), -cap, cap);
            fx = math::lerp_unclamped(fx, fx_hold, hold);
        }
    }
    const float s = circle_scale(fx, fy, std::max(peak_fwd, peak_side));
    fx *= s;
    fy *= s;
}

void WheelCollider::report_ground(const Ground& g, float alpha, Collider* collider) {
    hit_.point = g.point;
    hit_.normal = g.normal;
    hit_.forward_dir = g.forward;
    hit_.sideways_dir = g.side;
    hit_.force = g.load;
    hit_.forward_slip =
        (omega_ * std::max(radius, 0.01f) - g.vx) / std::max(std::abs(g.vx), kMinSpeed);
    hit_.sideways_slip = alpha;
    hit_.collider = collider;
}

// The tyre's forces for a spin: combined slip, each slip measured against its curve's extremum
// so that the two add up to one total slip. Each curve, taken at that total, gives the grip in
// its direction, shared out by the slips' parts. A locked wheel (forward slip -1 against an
// extremum of 0.2) thus keeps little sideways grip and slides where the body goes.
//
// Within one step only the spin changes: everything else is worked out once here.
struct WheelCollider::Tyre {
    Tyre(const WheelCollider& w, const Ground& g, float alpha, float dt)
        : forward_curve(w.forward_friction),
          side_curve(w.sideways_friction),
          r(std::max(w.radius, 0.01f)),
          vx(g.vx),
          speed(std::max(std::abs(g.vx), kMinSpeed)),
          ex(std::max(w.forward_friction.extremum_slip, 1e-4f)),
          ey(std::max(w.sideways_friction.extremum_slip, 1e-4f)),
          sy(alpha / ey),
          sy2(sy * sy),
          forward_grip(w.forward_friction.stiffness),
          side_grip(w.sideways_friction.stiffness),
          load(g.load),
          // Never more sideways than what stops the sliding within this step.
          side_cap(g.hold_side * std::abs(g.vy) / dt) {}

    /// The forward force at spin `omega`; `sx` and `total` are its slips.
    float forward(float omega, float& sx, float& total) const {
        const float kappa = (omega * r - vx) / speed;
        sx = kappa / ex;
        total = std::sqrt(sx * sx + sy2);
        if (!(total > 1e-7f)) return 0;
        return forward_curve.value(total * ex) * forward_grip * load * sx / total;
    }
    float forward(float omega) const {
        float sx = 0, total = 0;
        return forward(omega, sx, total);
    }
    /// Both forces at spin `omega`.
    void forces(float omega, float& fx, float& fy) const {
        float sx = 0, total = 0;
        fx = forward(omega, sx, total);
        if (!(total > 1e-7f)) {
            fy = 0;
            return;
        }
        fy = -side_curve.value(total * ey) * side_grip * load * sy / total;
        fy = std::clamp(fy, -side_cap, side_cap);
    }

    WheelFrictionCurve::Shape forward_curve, side_curve;
    float r, vx, speed, ex, ey, sy, sy2, forward_grip, side_grip, load, side_cap;
};

// Integrates the spin against the tyre over sub-steps, implicitly in the tyre's stiffness
// (linearised by a small difference), and returns the mean tyre forces over the step. A brake
// slows the spin but never reverses it: it locks the wheel at 0.
void WheelCollider::spin_on_ground(float dt, const Ground& g, float alpha, float& fx, float& fy) {
    const Tyre tyre(*this, g, alpha, dt);
    const float r = tyre.r;
    const float inertia = std::max(0.5f * mass * r * r, 1e-3f);
    const float h = dt / static_cast<float>(kSpinSubsteps);
    const float brake = std::max(brake_torque, 0.0f);
    const float damping = std::max(wheel_damping_rate, 0.0f);
    const float probe = 1e-3f * tyre.speed / r;
    float sum_x = 0, sum_y = 0;
    float f = tyre.forward(omega_), side = 0;  // at the spin the sub-step starts from
    for (int i = 0; i < kSpinSubsteps; ++i) {
        const float f2 = tyre.forward(omega_ + probe);
        const float stiff = std::max(0.0f, (f2 - f) / probe);  // dFx / d omega
        const float torque = motor_torque - f * r - damping * omega_;
        const float effective = inertia + h * (stiff * r + damping);
        const float free = omega_ + h * torque / effective;
        const float braked = h * brake / effective;
        omega_ = std::abs(free) <= braked ? 0.0f : free - signum(free) * braked;
        tyre.forces(omega_, f, side);
        sum_x += f;
        sum_y += side;
    }
    fx = sum_x / static_cast<float>(kSpinSubsteps);
    fy = sum_y / static_cast<float>(kSpinSubsteps);
}

void WheelCollider::simulate_airborne(float dt) {
    grounded_ = false;
    had_step_ = true;
    spring_length_ = std::max(suspension_distance, 0.0f);
    const float r = std::max(radius, 0.01f);
    const float inertia = std::max(0.5f * mass * r * r, 1e-3f);
    const float damping = std::max(wheel_damping_rate, 0.0f);
    const float braked = dt * std::max(brake_torque, 0.0f) / (inertia + dt * damping);
    const float free = omega_ + dt * (motor_torque - damping * omega_) / (inertia + dt * damping);
    omega_ = std::abs(free) <= braked ? 0.0f : free - signum(free) * braked;
    spin_angle_ = math::repeat(spin_angle_ + omega_ * dt * math::kRad2Deg, 360.0f);
    report_airborne();
}

void WheelCollider::report_airborne() { hit_ = WheelHit{}; }

}  // namespace engine
