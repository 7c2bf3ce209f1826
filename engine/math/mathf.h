#pragma once
// Math helpers over GLM with the semantics the game relies on.
// Coordinates: X right, Y up, Z forward, the ordinary cross product (cross(up, forward) == right).
// A positive rotation about Y turns +Z towards +X. Angles are degrees at this API; GLM works in
// radians underneath. Euler angles apply Z first, then X, then Y, and read back in [0, 360).

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <type_traits>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

namespace math {

/// Pi as a float.
inline constexpr float kPi = 3.14159265358979323846f;
/// Multiply degrees by this to get radians.
inline constexpr float kDeg2Rad = kPi / 180.0f;
/// Multiply radians by this to get degrees.
inline constexpr float kRad2Deg = 180.0f / kPi;
/// Vectors shorter than this normalise to zero; also the base tolerance of approximately().
inline constexpr float kEpsilon = 1e-5f;
/// Positive infinity, e.g. an unlimited max speed for smooth_damp.
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// ---- Scalars ----------------------------------------------------------------------------------

/// lo when v < lo, otherwise hi when v > hi, otherwise v. Defined for lo > hi as well (lo wins
/// below it, hi above it). Mixed argument types use their common type: clamp(x, 0, 1).
template <class V, class L, class H>
requires(std::is_arithmetic_v<V>&& std::is_arithmetic_v<L>&&
             std::is_arithmetic_v<H>) constexpr std::common_type_t<V, L, H> clamp(V v, L lo, H hi) {
    using T = std::common_type_t<V, L, H>;
    const T x = static_cast<T>(v);
    const T a = static_cast<T>(lo);
    const T b = static_cast<T>(hi);
    return x < a ? a : (x > b ? b : x);
}

/// v clamped to 0..1.
constexpr float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }

/// a + (b - a) * t, t unclamped.
constexpr float lerp_unclamped(float a, float b, float t) { return a + (b - a) * t; }
/// a + (b - a) * t with t clamped to 0..1.
constexpr float lerp(float a, float b, float t) { return lerp_unclamped(a, b, clamp01(t)); }

/// Where v lies between a and b as 0..1 (clamped); 0 when a == b.
float inverse_lerp(float a, float b, float v);
/// Steps cur towards target by at most max_delta, never past it.
float move_towards(float cur, float target, float max_delta);
/// 1 for x >= 0 (so sign(0) == 1), -1 otherwise.
constexpr float sign(float x) { return x >= 0.0f ? 1.0f : -1.0f; }
/// t - floor(t / length) * length: wraps t into [0, length). 0 when length is 0.
float repeat(float t, float length);
/// Goes 0 -> length -> 0 as t runs over 0..2*length, and so on.
float ping_pong(float t, float length);
/// The shortest turn from current to target in degrees, in (-180, 180].
float delta_angle(float current, float target);
/// Lerps angles in degrees along the shortest turn (t clamped). The result is not wrapped, so
/// lerp_angle(350, 10, 0.5) == 360.
float lerp_angle(float a, float b, float t);
/// Like move_towards for angles in degrees, along the shortest turn; returns target on arrival.
float move_towards_angle(float cur, float target, float max_delta);
/// Critically damped spring towards target: reaches it in about smooth_time seconds and never
/// overshoots. velocity is the caller's state between calls; dt is the step (0 leaves cur).
float smooth_damp(float current, float target, float& velocity, float smooth_time, float max_speed,
                  float dt);
/// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, -3.5 -> -4).
float round_half_even(float x);
/// round_half_even as an int; saturates outside the int range and gives 0 for NaN.
int round_to_int(float x);
/// True when a and b differ by at most kEpsilon, relative to their size once above 1.
bool approximately(float a, float b);

// ---- Vectors (Vec2, Vec3, Vec4) ---------------------------------------------------------------

/// Any of Vec2, Vec3, Vec4: the helpers below work on each.
template <glm::length_t L>
using VecN = glm::vec<L, float>;

/// Component-wise a + (b - a) * t, t unclamped.
template <glm::length_t L>
VecN<L> lerp_unclamped(const VecN<L>& a, const VecN<L>& b, float t) {
    return a + (b - a) * t;
}
/// Component-wise lerp with t clamped to 0..1 (positions, colours).
template <glm::length_t L>
VecN<L> lerp(const VecN<L>& a, const VecN<L>& b, float t) {
    return lerp_unclamped(a, b, clamp01(t));
}
/// Dot product.
template <glm::length_t L>
float dot(const VecN<L>& a, const VecN<L>& b) {
    return glm::dot(a, b);
}
/// Squared length.
template <glm::length_t L>
float sqr_magnitude(const VecN<L>& v) {
    return glm::dot(v, v);
}
/// Length.
template <glm::length_t L>
float magnitude(const VecN<L>& v) {
    return std::sqrt(sqr_magnitude(v));
}
/// Distance between two points.
template <glm::length_t L>
float distance(const VecN<L>& a, const VecN<L>& b) {
    return magnitude(b - a);
}
/// Unit vector along v; a vector shorter than kEpsilon gives zero (never NaN).
template <glm::length_t L>
VecN<L> normalize(const VecN<L>& v) {
    const float len = magnitude(v);
    if (!(len > kEpsilon)) return VecN<L>(0.0f);
    return v / len;
}
/// Component-wise product.
template <glm::length_t L>
VecN<L> scale(const VecN<L>& a, const VecN<L>& b) {
    return a * b;
}
/// v shortened to max_length when longer; unchanged otherwise.
template <glm::length_t L>
VecN<L> clamp_magnitude(const VecN<L>& v, float max_length) {
    if (sqr_magnitude(v) <= max_length * max_length) return v;
    return normalize(v) * max_length;
}
/// Steps cur towards target by at most max_delta in distance, never past it.
template <glm::length_t L>
VecN<L> move_towards(const VecN<L>& cur, const VecN<L>& target, float max_delta) {
    const VecN<L> diff = target - cur;
    const float dist = magnitude(diff);
    if (dist <= max_delta || dist == 0.0f) return target;
    return cur + diff / dist * max_delta;
}

/// The ordinary cross product: cross(up, forward) == right.
Vec3 cross(const Vec3& a, const Vec3& b);
/// v projected onto the line along on_normal; zero when on_normal is (near) zero.
Vec3 project(const Vec3& v, const Vec3& on_normal);
/// v with its component along plane_normal removed.
Vec3 project_on_plane(const Vec3& v, const Vec3& plane_normal);
/// Unsigned angle between a and b in degrees, 0..180; 0 when either is zero.
float angle(const Vec3& a, const Vec3& b);
/// angle(a, b), negative when turning a to b is a negative rotation about axis.
float signed_angle(const Vec3& a, const Vec3& b, const Vec3& axis);
/// smooth_damp for a point: the same spring on the vector between current and target.
Vec3 smooth_damp(const Vec3& current, const Vec3& target, Vec3& velocity, float smooth_time,
                 float max_speed, float dt);

// ---- Rotations (degrees) ----------------------------------------------------------------------

/// The rotation that applies z about Z, then x about X, then y about Y (world axes).
Quat euler(const Vec3& degrees);
/// Reads euler() back, each angle in [0, 360). x comes back in [0, 90] or [270, 360): other
/// triples are re-expressed as the equivalent one. At x = 90 or 270 (gimbal lock) z reads 0 and
/// y carries the combined turn.
Vec3 euler_angles(const Quat& q);
/// euler_angles(q).y alone, bit for bit, without the other two angles' arc tangents.
float euler_yaw(const Quat& q);
/// Rotation by degrees about axis (normalised here); identity for a zero axis.
Quat angle_axis(float degrees, const Vec3& axis);
/// The rotation whose +Z is forward and whose +Y is as close to up as possible; identity for a
/// zero forward. When forward is parallel to up another up is chosen.
Quat look_rotation(const Vec3& forward, const Vec3& up = Vec3(0.0f, 1.0f, 0.0f));
/// The angle in degrees between two rotations, 0..180.
float angle(const Quat& a, const Quat& b);
/// Spherical interpolation along the shorter arc, t clamped to 0..1.
Quat slerp(const Quat& a, const Quat& b, float t);
/// Normalised linear interpolation along the shorter arc, t clamped to 0..1.
Quat lerp(const Quat& a, const Quat& b, float t);
/// Turns from towards to by at most max_degrees.
Quat rotate_towards(const Quat& from, const Quat& to, float max_degrees);
/// The shortest rotation that turns direction from to direction to; identity for zero vectors.
Quat from_to_rotation(const Vec3& from, const Vec3& to);
/// The opposite rotation.
Quat inverse(const Quat& q);

}  // namespace math
}  // namespace engine
