#include "engine/math/mathf.h"

#include <climits>

namespace engine::math {

// ---- Scalars ----------------------------------------------------------------------------------

float inverse_lerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return clamp01((v - a) / (b - a));
}

float move_towards(float cur, float target, float max_delta) {
    if (std::fabs(target - cur) <= max_delta) return target;
    return cur + sign(target - cur) * max_delta;
}

float repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    const float r = t - std::floor(t / length) * length;
    // Rounding can land a hair outside [0, length) (e.g. a tiny negative t gives exactly
    // length); that point is the wrap, so it reads 0.
    const bool outside = length > 0.0f ? (r < 0.0f || r >= length) : (r > 0.0f || r <= length);
    return outside ? 0.0f : r;
}

float ping_pong(float t, float length) {
    const float r = repeat(t, length * 2.0f);
    return length - std::fabs(r - length);
}

float delta_angle(float current, float target) {
    const float d = repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

float lerp_angle(float a, float b, float t) { return a + delta_angle(a, b) * clamp01(t); }

float move_towards_angle(float cur, float target, float max_delta) {
    const float d = delta_angle(cur, target);
    if (std::fabs(d) <= max_delta) return target;
    return move_towards(cur, cur + d, max_delta);
}

namespace {

// The spring's decay over one step: a cheap fit of exp(-omega * dt) that stays in (0, 1] for
// any step, so large steps still settle instead of blowing up.
float spring_decay(float omega, float dt) {
    const float x = omega * dt;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

}  // namespace

float smooth_damp(float current, float target, float& velocity, float smooth_time, float max_speed,
                  float dt) {
    smooth_time = std::max(0.0001f, smooth_time);
    const float omega = 2.0f / smooth_time;
    const float decay = spring_decay(omega, dt);
    const float max_change = max_speed * smooth_time;
    const float change = clamp(current - target, -max_change, max_change);
    const float goal = current - change;  // target moved closer when max_speed limits us
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    const float output = goal + (change + temp) * decay;
    // Passing the target means the spring overshot: stop on it instead.
    if ((target - current) * (output - target) > 0.0f) {
        velocity = 0.0f;
        return target;
    }
    return output;
}

float round_half_even(float x) {
    const float below = std::floor(x);
    const float frac = x - below;
    if (frac < 0.5f) return below;
    if (frac > 0.5f) return below + 1.0f;
    return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

int round_to_int(float x) {
    const float r = round_half_even(x);
    // Converting an out-of-range float to int is undefined: saturate instead.
    if (std::isnan(r)) return 0;
    if (r >= 2147483648.0f) return INT_MAX;
    if (r < -2147483648.0f) return INT_MIN;
    return static_cast<int>(r);
}

bool approximately(float a, float b) {
    const float size = std::max({1.0f, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= kEpsilon * size;
}

// ---- Vectors ----------------------------------------------------------------------------------

Vec3 cross(const Vec3& a, const Vec3& b) { return glm::cross(a, b); }

Vec3 project(const Vec3& v, const Vec3& on_normal) {
    const float sqr = sqr_magnitude(on_normal);
    if (!(sqr > kEpsilon * kEpsilon)) return Vec3(0.0f);
    return on_normal * (glm::dot(v, on_normal) / sqr);
}

Vec3 project_on_plane(const Vec3& v, const Vec3& plane_normal) {
    return v - project(v, plane_normal);
}

float angle(const Vec3& a, const Vec3& b) {
    // atan2 of |a x b| and a . b keeps precision near 0 and 180 (acos does not) and gives 0
    // for zero vectors.
    return std::atan2(magnitude(glm::cross(a, b)), glm::dot(a, b)) * kRad2Deg;
}

float signed_angle(const Vec3& a, const Vec3& b, const Vec3& axis) {
    return angle(a, b) * sign(glm::dot(axis, glm::cross(a, b)));
}

Vec3 smooth_damp(const Vec3& current, const Vec3& target, Vec3& velocity, float smooth_time,
                 float max_speed, float dt) {
    smooth_time = std::max(0.0001f, smooth_time);
    const float omega = 2.0f / smooth_time;
    const float decay = spring_decay(omega, dt);
    const Vec3 change = clamp_magnitude(current - target, max_speed * smooth_time);
    const Vec3 goal = current - change;
    const Vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    const Vec3 output = goal + (change + temp) * decay;
    if (glm::dot(target - current, output - target) > 0.0f) {
        velocity = Vec3(0.0f);
        return target;
    }
    return output;
}

// ---- Rotations --------------------------------------------------------------------------------

Quat euler(const Vec3& degrees) {
    const Quat qx = glm::angleAxis(degrees.x * kDeg2Rad, Vec3(1.0f, 0.0f, 0.0f));
    const Quat qy = glm::angleAxis(degrees.y * kDeg2Rad, Vec3(0.0f, 1.0f, 0.0f));
    const Quat qz = glm::angleAxis(degrees.z * kDeg2Rad, Vec3(0.0f, 0.0f, 1.0f));
    return qy * qx * qz;  // the rightmost applies first: Z, then X, then Y
}

namespace {

float wrap360(double radians) { return repeat(static_cast<float>(radians) * kRad2Deg, 360.0f); }

// R = Ry * Rx * Rz has R12 = -sin x, (R10, R11) = cos x (sin z, cos z) and
// (R02, R22) = cos x (sin y, cos y). Worked in double from the normalised quaternion.
struct EulerTerms {
    double r00, r01, r02, r10, r11, r12, r22;
    double cos_x;
};

// False for a zero quaternion, which reads as no turn at all.
bool euler_terms(const Quat& q, EulerTerms& t) {
    const double len =
        std::sqrt(double(q.w) * q.w + double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z);
    if (len == 0.0) return false;
    const double w = q.w / len, x = q.x / len, y = q.y / len, z = q.z / len;
    t.r00 = 1.0 - 2.0 * (y * y + z * z), t.r01 = 2.0 * (x * y - w * z);
    t.r02 = 2.0 * (x * z + w * y), t.r10 = 2.0 * (x * y + w * z);
    t.r11 = 1.0 - 2.0 * (x * x + z * z), t.r12 = 2.0 * (y * z - w * x);
    t.r22 = 1.0 - 2.0 * (x * x + y * y);
    t.cos_x = std::hypot(t.r10, t.r11);
    return true;
}

// Gimbal lock: with x at +-90 only y - z (or y + z) is defined. z reads 0 and y carries it.
// The threshold sits well above float noise at exactly 90 and well below a visible angle.
bool gimbal_locked(const EulerTerms& t) { return t.cos_x < 1e-5; }

double locked_yaw(const EulerTerms& t) {
    return t.r12 < 0.0 ? std::atan2(t.r01, t.r00) : std::atan2(-t.r01, t.r00);
}

}  // namespace

Vec3 euler_angles(const Quat& q) {
    EulerTerms t;
    if (!euler_terms(q, t)) return Vec3(0.0f);
    const double ax = std::atan2(-t.r12, t.cos_x);
    if (gimbal_locked(t)) return Vec3(wrap360(ax), wrap360(locked_yaw(t)), 0.0f);
    return Vec3(wrap360(ax), wrap360(std::atan2(t.r02, t.r22)), wrap360(std::atan2(t.r10, t.r11)));
}

// Read every physics step for the car's heading and every frame by the chase camera.
float euler_yaw(const Quat& q) {
    EulerTerms t;
    if (!euler_terms(q, t)) return 0.0f;
    return wrap360(gimbal_locked(t) ? locked_yaw(t) : std::atan2(t.r02, t.r22));
}

Quat angle_axis(float degrees, const Vec3& axis) {
    const Vec3 n = normalize(axis);
    if (n == Vec3(0.0f)) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::angleAxis(degrees * kDeg2Rad, n);
}

Quat look_rotation(const Vec3& forward, const Vec3& up) {
    const Vec3 f = normalize(forward);
    if (f == Vec3(0.0f)) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    Vec3 r = normalize(glm::cross(up, f));
    if (r == Vec3(0.0f)) {
        // Forward is along up (or up is zero). Looking straight up or down keeps +X as right,
        // as a pitch from the identity would; otherwise world up serves.
        const Vec3 other =
            std::fabs(f.y) > 0.5f ? Vec3(0.0f, 0.0f, -sign(f.y)) : Vec3(0.0f, 1.0f, 0.0f);
        r = normalize(glm::cross(other, f));
    }
    const Vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(Mat3(r, u, f)));
}

float angle(const Quat& a, const Quat& b) {
    const Quat d = glm::inverse(a) * b;
    const float s = magnitude(Vec3(d.x, d.y, d.z));
    return 2.0f * std::atan2(s, std::fabs(d.w)) * kRad2Deg;
}

Quat slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }

Quat lerp(const Quat& a, const Quat& b, float t) {
    t = clamp01(t);
    const Quat near_b = glm::dot(a, b) < 0.0f ? -b : b;  // q and -q are the same rotation
    return glm::normalize(a * (1.0f - t) + near_b * t);
}

Quat rotate_towards(const Quat& from, const Quat& to, float max_degrees) {
    const float total = angle(from, to);
    if (total <= max_degrees) return to;
    return slerp(from, to, max_degrees / total);
}

Quat from_to_rotation(const Vec3& from, const Vec3& to) {
    const Vec3 a = normalize(from);
    const Vec3 b = normalize(to);
    if (a == Vec3(0.0f) || b == Vec3(0.0f)) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    const float c = glm::dot(a, b);
    if (c < -1.0f + 1e-6f) {
        // Opposite directions: any axis at right angles to a turns it by 180.
        Vec3 axis = normalize(glm::cross(Vec3(1.0f, 0.0f, 0.0f), a));
        if (axis == Vec3(0.0f)) axis = normalize(glm::cross(Vec3(0.0f, 1.0f, 0.0f), a));
        return glm::angleAxis(kPi, axis);
    }
    const Vec3 axis = glm::cross(a, b);
    const float s = std::sqrt((1.0f + c) * 2.0f);
    return glm::normalize(Quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

Quat inverse(const Quat& q) { return glm::inverse(q); }

}  // namespace engine::math
