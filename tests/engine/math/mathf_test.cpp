/*
 * Checks the math helpers by group: scalars, the damped spring, vectors, then rotations. Expected
 * values are worked by hand or follow from a property such as a round trip. Many comparisons allow
 * a small tolerance because the results are floats, while exact checks cover cases such as
 * rounding, zero results and values that must match bit for bit. Angles that may wrap go through
 * expect_angle_near, which itself relies on delta_angle, so a broken delta_angle shows up in the
 * scalar table and in the rotation tests alike. Directions are +X right, +Y up and +Z forward.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::math {
namespace {

// An absolute tolerance. Floats near 360 are about 3e-5 apart, so it still leaves room for a few
// rounding steps on the largest angles in the table.
constexpr float kTol = 1e-4f;

// Compares component by component, not by distance, and goes on after a miss, so a failure names
// each axis that is off.
void expect_vec_near(const Vec3& got, const Vec3& want, float tol = kTol) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// Angles compared on the circle, so 359.9999 and 0 agree.
void expect_angle_near(float got, float want, float tol) {
    // delta_angle gives the signed turn from want to got. For got 359.9999 and want 0 it is about
    // -0.0001, where a plain difference would be nearly 360.
    EXPECT_NEAR(delta_angle(want, got), 0.0f, tol) << "got " << got << " want " << want;
}

// The functions run while the table is being built; the loop at the end only compares. A new case
// needs just one row, and its text is what a failure prints.
TEST(Scalars, TableOfCases) {
    struct Case {
        std::string what;
        float got;
        float want;
    };
    // Integer results are cast to float because braces reject a narrowing conversion of a value
    // that is not a constant. Some rows sit on an edge: -1e-9 + 360 rounds to 360 in float, which
    // is outside [0, 360), so repeat has to give 0. ping_pong(4.5, 2) has a period of 4, so 4.5
    // reads as 0.5. move_towards_angle(350, 10, 30) has only 20 to go and returns the target as
    // given, 10, not 370.
    const std::vector<Case> cases = {
        // clamp: lo wins below lo, hi wins above hi, including lo > hi
        {"clamp(5, 10, 0)", float(clamp(5, 10, 0)), 10},
        {"clamp(-1, 10, 0)", float(clamp(-1, 10, 0)), 10},
        {"clamp(20, 10, 0)", float(clamp(20, 10, 0)), 0},
        {"clamp(5, 0, 10)", float(clamp(5, 0, 10)), 5},
        {"clamp(0.5f, 0.75f, 0.25f)", clamp(0.5f, 0.75f, 0.25f), 0.75f},
        {"clamp(1.5f, 0, 1)", clamp(1.5f, 0, 1), 1},
        {"clamp(-0.5f, 0, 1)", clamp(-0.5f, 0, 1), 0},
        {"clamp01(2)", clamp01(2), 1},
        // lerp clamps t on both sides; lerp_unclamped does not
        {"lerp(0, 10, -1)", lerp(0, 10, -1), 0},
        {"lerp(0, 10, 2)", lerp(0, 10, 2), 10},
        {"lerp(0, 10, 0.25)", lerp(0, 10, 0.25f), 2.5f},
        {"lerp(10, 0, 0.25)", lerp(10, 0, 0.25f), 7.5f},
        {"lerp_unclamped(0, 10, 2)", lerp_unclamped(0, 10, 2), 20},
        {"lerp_unclamped(0, 10, -1)", lerp_unclamped(0, 10, -1), -10},
        // inverse_lerp clamps and reads 0 when a == b
        {"inverse_lerp(0, 10, 5)", inverse_lerp(0, 10, 5), 0.5f},
        {"inverse_lerp(10, 0, 2)", inverse_lerp(10, 0, 2), 0.8f},
        {"inverse_lerp(0, 10, -5)", inverse_lerp(0, 10, -5), 0},
        {"inverse_lerp(0, 10, 15)", inverse_lerp(0, 10, 15), 1},
        {"inverse_lerp(3, 3, 7)", inverse_lerp(3, 3, 7), 0},
        // move_towards never passes the target
        {"move_towards(0, 10, 3)", move_towards(0, 10, 3), 3},
        {"move_towards(10, 0, 3)", move_towards(10, 0, 3), 7},
        {"move_towards(0, 10, 30)", move_towards(0, 10, 30), 10},
        {"move_towards(4, 4, 1)", move_towards(4, 4, 1), 4},
        // sign(0) is 1
        {"sign(0)", sign(0), 1},
        {"sign(-0.0)", sign(-0.0f), 1},
        {"sign(-2)", sign(-2), -1},
        {"sign(3)", sign(3), 1},
        // repeat wraps negatives up into [0, length)
        {"repeat(-1, 360)", repeat(-1, 360), 359},
        {"repeat(-370, 360)", repeat(-370, 360), 350},
        {"repeat(725, 360)", repeat(725, 360), 5},
        {"repeat(-0.5, 1)", repeat(-0.5f, 1), 0.5f},
        {"repeat(3, 3)", repeat(3, 3), 0},
        {"repeat(-1e-9, 360)", repeat(-1e-9f, 360), 0},
        {"repeat(5, 0)", repeat(5, 0), 0},
        {"ping_pong(1, 2)", ping_pong(1, 2), 1},
        {"ping_pong(3, 2)", ping_pong(3, 2), 1},
        {"ping_pong(4.5, 2)", ping_pong(4.5f, 2), 0.5f},
        {"ping_pong(-1, 2)", ping_pong(-1, 2), 1},
        // delta_angle takes the short way, in (-180, 180]
        {"delta_angle(350, 10)", delta_angle(350, 10), 20},
        {"delta_angle(10, 350)", delta_angle(10, 350), -20},
        {"delta_angle(0, 190)", delta_angle(0, 190), -170},
        {"delta_angle(0, 180)", delta_angle(0, 180), 180},
        {"delta_angle(0, -180)", delta_angle(0, -180), 180},
        {"delta_angle(0, 540)", delta_angle(0, 540), 180},
        {"delta_angle(720, 1)", delta_angle(720, 1), 1},
        {"delta_angle(-720, -721)", delta_angle(-720, -721), -1},
        // lerp_angle goes across 360 and does not wrap its result
        {"lerp_angle(350, 10, 0.5)", lerp_angle(350, 10, 0.5f), 360},
        {"lerp_angle(10, 350, 0.25)", lerp_angle(10, 350, 0.25f), 5},
        {"lerp_angle(350, 10, 2)", lerp_angle(350, 10, 2), 370},
        {"lerp_angle(0, 90, -1)", lerp_angle(0, 90, -1), 0},
        {"move_towards_angle(350, 10, 5)", move_towards_angle(350, 10, 5), 355},
        {"move_towards_angle(350, 10, 30)", move_towards_angle(350, 10, 30), 10},
        {"move_towards_angle(10, 350, 5)", move_towards_angle(10, 350, 5), 5},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, kTol) << c.what;
}

TEST(Scalars, ClampKeepsIntegersIntegral) {
    // Checked at compile time: three ints stay int, and a float with int bounds gives float, so
    // the mixed calls in the table above do not truncate to whole numbers.
    static_assert(std::is_same_v<decltype(clamp(5, 10, 0)), int>);
    static_assert(std::is_same_v<decltype(clamp(0.5f, 0, 1)), float>);
    // The extreme ints come back as the nearer bound, which a version working through differences
    // such as x - lo could miss by overflowing.
    EXPECT_EQ(clamp(INT_MAX, 0, 7), 7);
    EXPECT_EQ(clamp(INT_MIN, -3, 7), -3);
}

// Ties go to the even neighbour, so 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2. Two cases catch the
// shortcut floor(x + 0.5): 0.49999997 + 0.5 rounds to 1 in float, and 8388609 + 0.5 rounds to
// 8388610, because floats of that size are a whole unit apart.
TEST(Scalars, RoundHalfToEven) {
    struct Case {
        float x;
        float want;
    };
    for (const Case& c :
         {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{3.5f, 4}, Case{-0.5f, 0},
          Case{-1.5f, -2}, Case{-2.5f, -2}, Case{-3.5f, -4}, Case{2.4f, 2}, Case{2.6f, 3},
          Case{-2.4f, -2}, Case{-2.6f, -3}, Case{0.49999997f, 0}, Case{7.0f, 7}, Case{-7.0f, -7},
          Case{8388609.0f, 8388609.0f}}) {
        // Exact comparison is right here since the results are whole numbers. A result of -0 for
        // -0.5 still passes, as -0 equals 0.
        EXPECT_EQ(round_half_even(c.x), c.want) << c.x;
        EXPECT_EQ(round_to_int(c.x), static_cast<int>(c.want)) << c.x;
    }
}

// Converting a float outside the int range, or a NaN, to int is undefined in C++, so the range has
// to be tested before the cast. INT_MAX itself has no float: the nearest one is 2147483648,
// already one too large.
TEST(Scalars, RoundToIntSaturatesOutsideTheIntRange) {
    EXPECT_EQ(round_to_int(1e20f), INT_MAX);
    EXPECT_EQ(round_to_int(-1e20f), INT_MIN);
    EXPECT_EQ(round_to_int(kInfinity), INT_MAX);
    EXPECT_EQ(round_to_int(std::nanf("")), 0);
    // -2^31 is exactly representable as a float and is a valid int, so it must come through as it
    // is.
    EXPECT_EQ(round_to_int(-2147483648.0f), INT_MIN);
}

TEST(Scalars, Approximately) {
    EXPECT_TRUE(approximately(0.1f + 0.2f, 0.3f));
    // Near 100000 neighbouring floats are 0.0078 apart, and 100000.01f is the very next one. The
    // tolerance therefore has to grow with the values: 0.0078 passes here, while 0.001 at 1 and
    // 0.0001 at 0 are rejected below.
    EXPECT_TRUE(approximately(100000.0f, 100000.01f));
    EXPECT_FALSE(approximately(1.0f, 1.001f));
    EXPECT_FALSE(approximately(0.0f, 1e-4f));
}

// Runs a spring from 0 to 10 and checks it never passes the target and ends on it.
void expect_damp_settles(float smooth_time, float max_speed, float dt, int steps,
                         float start_velocity = 0.0f) {
    float x = 0.0f;
    // The spring's state between steps. smooth_damp reads and rewrites it through the reference,
    // so one motion must keep passing the same variable.
    float velocity = start_velocity;
    float previous = x;
    for (int i = 0; i < steps; ++i) {
        x = smooth_damp(x, 10.0f, velocity, smooth_time, max_speed, dt);
        // In a helper, ASSERT leaves only the helper; the calling test goes on with its next
        // spring.
        ASSERT_FALSE(std::isnan(x));
        // No tolerance on purpose: even one float step past the target counts as overshoot.
        // Together with the next check this makes the motion rise without a dip.
        ASSERT_LE(x, 10.0f) << "overshoot at step " << i;
        ASSERT_GE(x, previous) << "went back at step " << i;
        previous = x;
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
}

TEST(SmoothDamp, ConvergesWithoutOvershoot) {
    // 200 steps of 0.02 s are 4 s, over thirteen smooth times, which leaves the spring ample time
    // to come within 1e-3.
    expect_damp_settles(0.3f, kInfinity, 0.02f, 200);
    expect_damp_settles(0.3f, kInfinity, 1.0f / 60.0f, 300);
    expect_damp_settles(0.1f, kInfinity, 1.0f, 10);  // a step much longer than the spring
    expect_damp_settles(0.0f, kInfinity, 0.02f, 5);  // smooth time floored, not divided by 0
    // Ten units at 5 per second take 2 s at best, so this run gets 400 steps, or 8 s.
    expect_damp_settles(0.3f, 5.0f, 0.02f, 400);
    // A running start fast enough that the bare spring would swing past the target.
    expect_damp_settles(0.3f, kInfinity, 0.02f, 200, 200.0f);
}

TEST(SmoothDamp, ReachesTargetInAboutSmoothTime) {
    float x = 0.0f;
    float velocity = 0.0f;
    // 15 steps of 0.02 s make 0.3 s, exactly one smooth time.
    for (int i = 0; i < 15; ++i) x = smooth_damp(x, 10.0f, velocity, 0.3f, kInfinity, 0.02f);
    EXPECT_GT(x, 5.0f);  // after smooth_time it has covered most of the way
    EXPECT_LT(x, 10.0f);
}

TEST(SmoothDamp, MaxSpeedLimitsTheStep) {
    // Each run has its own velocity, because the first call writes to it and would otherwise give
    // the second a running start.
    float fast_v = 0.0f;
    float slow_v = 0.0f;
    const float fast = smooth_damp(0.0f, 100.0f, fast_v, 0.3f, kInfinity, 0.02f);
    const float slow = smooth_damp(0.0f, 100.0f, slow_v, 0.3f, 1.0f, 0.02f);
    EXPECT_GT(fast, 10.0f * slow);
    EXPECT_GT(slow, 0.0f);
}

// A step of zero length, as in a paused game, must change neither the position nor the velocity,
// so both are compared exactly.
TEST(SmoothDamp, ZeroStepHoldsItsState) {
    float velocity = 3.0f;
    EXPECT_EQ(smooth_damp(2.0f, 10.0f, velocity, 0.3f, kInfinity, 0.0f), 2.0f);
    EXPECT_EQ(velocity, 3.0f);
    // At rest on the target, a velocity found as distance over time would be 0 / 0. The NaN would
    // stay in the caller's variable and spoil each later step.
    velocity = 0.0f;
    EXPECT_EQ(smooth_damp(10.0f, 10.0f, velocity, 0.3f, kInfinity, 0.0f), 10.0f);
    EXPECT_FALSE(std::isnan(velocity));
}

TEST(SmoothDamp, VectorConvergesWithoutOvershoot) {
    const Vec3 target(3.0f, -4.0f, 12.0f);
    Vec3 p(0.0f);
    Vec3 velocity = normalize(target) * 200.0f;  // a running start, as above
    for (int i = 0; i < 300; ++i) {
        p = smooth_damp(p, target, velocity, 0.25f, kInfinity, 0.02f);
        // The start, the target and the velocity lie on one line through the origin, so passing
        // the target means being farther from the origin than its length, which is 13 here.
        ASSERT_LE(distance(p, Vec3(0.0f)), magnitude(target) + 1e-4f) << "overshoot at " << i;
    }
    expect_vec_near(p, target, 1e-3f);
}

// Vectors too short to give a reliable direction become zero instead of being divided by a tiny
// length. The cases place the cutoff between 1e-6 and 2e-5 without fixing its exact value.
TEST(Vectors, NormalizeGivesZeroForZeroAndTinyVectors) {
    expect_vec_near(normalize(Vec3(0.0f)), Vec3(0.0f));
    expect_vec_near(normalize(Vec3(1e-6f, 0.0f, 0.0f)), Vec3(0.0f));
    expect_vec_near(normalize(Vec3(2e-5f, 0.0f, 0.0f)), Vec3(1.0f, 0.0f, 0.0f));
    expect_vec_near(normalize(Vec3(0.0f, 3.0f, 4.0f)), Vec3(0.0f, 0.6f, 0.8f));
    const Vec2 v = normalize(Vec2(1e-7f, -1e-7f));
    EXPECT_EQ(v, Vec2(0.0f));
}

TEST(Vectors, Helpers) {
    const Vec3 right(1, 0, 0), up(0, 1, 0), forward(0, 0, 1);
    // Fixes the handedness: up x forward gives right. With the operands swapped it would be -X.
    expect_vec_near(cross(up, forward), right);
    EXPECT_NEAR(magnitude(Vec3(3, 4, 0)), 5.0f, kTol);
    EXPECT_NEAR(sqr_magnitude(Vec3(3, 4, 0)), 25.0f, kTol);
    EXPECT_NEAR(distance(Vec3(1, 1, 1), Vec3(1, 4, 5)), 5.0f, kTol);
    EXPECT_NEAR(dot(Vec3(1, 2, 3), Vec3(4, 5, 6)), 32.0f, kTol);
    // The dot product is 2 and the squared length of the target is 4, so the result is half of (2,
    // 0, 0). The target need not be of unit length, and a zero target gives zero, not 0 / 0.
    expect_vec_near(project(Vec3(1, 1, 0), Vec3(2, 0, 0)), Vec3(1, 0, 0));
    expect_vec_near(project(Vec3(1, 1, 0), Vec3(0.0f)), Vec3(0.0f));
    expect_vec_near(project_on_plane(Vec3(1, 1, 0), up), Vec3(1, 0, 0));
    expect_vec_near(clamp_magnitude(Vec3(3, 4, 0), 1.0f), Vec3(0.6f, 0.8f, 0));
    expect_vec_near(clamp_magnitude(Vec3(0.3f, 0.4f, 0), 1.0f), Vec3(0.3f, 0.4f, 0));
    expect_vec_near(scale(Vec3(1, 2, 3), Vec3(2, 0, -1)), Vec3(2, 0, -3));
    expect_vec_near(lerp(Vec3(0.0f), Vec3(10.0f), 2.0f), Vec3(10.0f));
    expect_vec_near(lerp(Vec3(0.0f), Vec3(10.0f), -1.0f), Vec3(0.0f));
    const Vec4 colour = lerp(Vec4(1, 0, 0, 1), Vec4(0, 0, 1, 0), 0.25f);
    EXPECT_NEAR(colour.r, 0.75f, kTol);
    EXPECT_NEAR(colour.b, 0.25f, kTol);
    EXPECT_NEAR(colour.a, 0.75f, kTol);
    // The distance is 5, so a step of 1 covers a fifth of the way: (0.6, 0.8, 0). The step of 10
    // is longer than that distance and must land on the target.
    expect_vec_near(move_towards(Vec3(0.0f), Vec3(3, 4, 0), 1.0f), Vec3(0.6f, 0.8f, 0));
    expect_vec_near(move_towards(Vec3(0.0f), Vec3(3, 4, 0), 10.0f), Vec3(3, 4, 0));
}

TEST(Vectors, Angles) {
    const Vec3 right(1, 0, 0), up(0, 1, 0), forward(0, 0, 1);
    EXPECT_NEAR(angle(right, up), 90.0f, kTol);
    EXPECT_NEAR(angle(right, -right), 180.0f, kTol);
    EXPECT_NEAR(angle(right, Vec3(2, 0, 0)), 0.0f, kTol);
    // A zero vector has no direction, and the angle to it is defined as exactly 0, not NaN.
    EXPECT_EQ(angle(Vec3(0.0f), up), 0.0f);
    // Guards small angles. The cosine here is about 1 - 5e-7, only some eight float steps below 1,
    // and one step is worth about 0.003 degrees, so an arc cosine taken in float could not meet
    // the 1e-5 allowed.
    EXPECT_NEAR(angle(Vec3(1, 0, 0), Vec3(1, 1e-3f, 0)), 0.0572958f, 1e-5f);
    // A positive turn about Y takes +Z towards +X.
    EXPECT_NEAR(signed_angle(forward, right, up), 90.0f, kTol);
    EXPECT_NEAR(signed_angle(right, forward, up), -90.0f, kTol);
}

// Single axes fix the sign of each turn, then pairs fix the order. With X before Z, the first pair
// would leave +X alone and then roll it to +Y, not +Z, so a swapped order fails.
TEST(Rotations, EulerAxesAndOrder) {
    const Vec3 right(1, 0, 0), up(0, 1, 0), forward(0, 0, 1);
    expect_vec_near(euler(Vec3(0, 90, 0)) * forward, right);  // yaw right
    expect_vec_near(euler(Vec3(90, 0, 0)) * forward, -up);    // pitch down
    expect_vec_near(euler(Vec3(0, 0, 90)) * right, up);       // roll left
    // Z applies first, then X: +X rolls up to +Y, then pitches to +Z.
    expect_vec_near(euler(Vec3(90, 0, 90)) * right, forward);
    // X before Y: +Z pitches down to -Y, which yaw leaves alone.
    expect_vec_near(euler(Vec3(90, 90, 0)) * forward, -up);
}

// Every triple on a 15 degree grid: the rotation always survives the round trip; the angles do
// when x is below 90 or above 270. Other x read back as the equivalent (180 - x, y + 180,
// z + 180); x at 90 or 270 is gimbal lock, where z reads 0 and y takes y - z or y + z.
TEST(Rotations, EulerRoundTripOverAGrid) {
    constexpr float kAngleTol = 2e-3f;
    for (int xi = 0; xi < 360; xi += 15) {
        for (int yi = 0; yi < 360; yi += 15) {
            for (int zi = 0; zi < 360; zi += 15) {
                const Vec3 in{float(xi), float(yi), float(zi)};
                const Quat q = euler(in);
                const Vec3 out = euler_angles(q);
                // The yaw read alone is the same float, gimbal lock included.
                ASSERT_EQ(std::bit_cast<std::uint32_t>(euler_yaw(q)),
                          std::bit_cast<std::uint32_t>(out.y));
                SCOPED_TRACE(testing::Message() << "in " << xi << " " << yi << " " << zi << " out "
                                                << out.x << " " << out.y << " " << out.z);
                // Compares the rotations, not the angles, so it holds for each triple, even where
                // the angles read back differently.
                ASSERT_LT(angle(q, euler(out)), kAngleTol);
                for (int k = 0; k < 3; ++k) {
                    ASSERT_GE(out[k], 0.0f);
                    ASSERT_LT(out[k], 360.0f);
                }
                // For example (120, 30, 45) reads back as (60, 210, 225), and (90, 30, 45) as (90,
                // -15, 0), where -15 and 345 agree because the comparison is made on the circle.
                Vec3 want = in;
                if (xi == 90) want = Vec3(90, float(yi - zi), 0);
                if (xi == 270) want = Vec3(270, float(yi + zi), 0);
                if (xi > 90 && xi < 270) want = Vec3(180 - xi, yi + 180, zi + 180);
                expect_angle_near(out.x, want.x, kAngleTol);
                expect_angle_near(out.y, want.y, kAngleTol);
                expect_angle_near(out.z, want.z, kAngleTol);
                // expect_angle_near does not stop the test, so without this one mistake could be
                // reported for thousands of the 13824 triples.
                if (HasFailure()) return;
            }
        }
    }
}

TEST(Rotations, EulerAnglesReadBackInRange) {
    // The tiny negative roll should read back just below 360 or as 0; rounding must not turn it
    // into 360 itself, which the range check rejects.
    const Vec3 out = euler_angles(euler(Vec3(-30, -45, -1e-4f)));
    expect_angle_near(out.x, 330, 1e-3f);
    expect_angle_near(out.y, 315, 1e-3f);
    expect_angle_near(out.z, 0, 1e-3f);
    for (int k = 0; k < 3; ++k) {
        EXPECT_GE(out[k], 0.0f);
        EXPECT_LT(out[k], 360.0f);
    }
    EXPECT_EQ(euler_angles(Quat(1, 0, 0, 0)), Vec3(0.0f));
    // A zero quaternion is no rotation, yet its yaw must read as a plain 0.
    EXPECT_EQ(euler_yaw(Quat(0, 0, 0, 0)), 0.0f);
    // A quaternion of length 3 checks that the yaw read alone treats length exactly as the full
    // read does.
    const Quat long_one = euler(Vec3(10, 200, 30)) * 3.0f;
    EXPECT_EQ(euler_yaw(long_one), euler_angles(long_one).y);
}

TEST(Rotations, LookRotation) {
    const Vec3 right(1, 0, 0), up(0, 1, 0), forward(0, 0, 1);
    EXPECT_LT(angle(look_rotation(forward), Quat(1, 0, 0, 0)), 1e-3f);
    // No direction to look in gives the identity rotation.
    EXPECT_LT(angle(look_rotation(Vec3(0.0f)), Quat(1, 0, 0, 0)), 1e-3f);

    const Quat q = look_rotation(right);
    expect_vec_near(q * forward, right);
    expect_vec_near(q * up, up);

    // Forward tilted up: up stays in the vertical plane, right stays level.
    const Vec3 f = normalize(Vec3(0, 1, 1));
    const Quat tilted = look_rotation(Vec3(0, 5, 5));
    expect_vec_near(tilted * forward, f);
    expect_vec_near(tilted * right, right);
    EXPECT_GT((tilted * up).y, 0.0f);

    // Forward parallel to up: still a proper rotation, right kept as +X.
    for (const Vec3& along : {up, -up}) {
        // With forward along up their cross product is zero and gives no right axis, so one has to
        // be chosen; +X is the one expected.
        const Quat r = look_rotation(along);
        EXPECT_FALSE(std::isnan(r.w));
        expect_vec_near(r * forward, along);
        expect_vec_near(r * right, right);
    }
    // A custom up.
    expect_vec_near(look_rotation(forward, right) * up, right);
    // Matches euler for a yaw and pitch.
    const Quat yaw_pitch = euler(Vec3(-30, 60, 0));
    // Works only because the roll is 0: look_rotation sees nothing but the forward direction, so a
    // roll could not be recovered.
    EXPECT_LT(angle(look_rotation(yaw_pitch * forward), yaw_pitch), 1e-2f);
}

TEST(Rotations, QuaternionHelpers) {
    const Quat identity(1, 0, 0, 0);
    const Quat yaw90 = euler(Vec3(0, 90, 0));
    const Vec3 right(1, 0, 0), up(0, 1, 0), forward(0, 0, 1);
    EXPECT_NEAR(angle(identity, yaw90), 90.0f, kTol);
    EXPECT_NEAR(angle(yaw90, -yaw90), 0.0f, kTol);  // same rotation
    EXPECT_NEAR(angle(identity, euler(Vec3(0, 0.01f, 0))), 0.01f, 1e-4f);

    // slerp clamps t, so 2 ends at the target and -1 stays at the start.
    EXPECT_LT(angle(slerp(identity, yaw90, 2.0f), yaw90), 1e-3f);
    EXPECT_LT(angle(slerp(identity, yaw90, -1.0f), identity), 1e-3f);
    EXPECT_NEAR(angle(slerp(identity, yaw90, 0.5f), identity), 45.0f, 1e-3f);
    const Quat half = lerp(identity, -yaw90, 0.5f);  // the shorter arc despite the sign
    EXPECT_NEAR(glm::length(half), 1.0f, kTol);
    EXPECT_NEAR(angle(half, identity), 45.0f, 1e-3f);

    // The whole turn is 90 degrees, so a step of 30 leaves 60. The step of 200 is more than the
    // way left and must stop on the target.
    const Quat step = rotate_towards(identity, yaw90, 30.0f);
    EXPECT_NEAR(angle(step, identity), 30.0f, 1e-3f);
    EXPECT_NEAR(angle(step, yaw90), 60.0f, 1e-3f);
    EXPECT_LT(angle(rotate_towards(identity, yaw90, 200.0f), yaw90), 1e-3f);

    expect_vec_near(from_to_rotation(right, up) * right, up);
    expect_vec_near(from_to_rotation(Vec3(2, 0, 0), Vec3(0, 0, 5)) * right, forward);
    for (const Vec3& v : {right, up, forward}) {
        expect_vec_near(from_to_rotation(v, -v) * v, -v);  // opposite: any 180 degree turn
    }
    // A zero vector, or the zero axis further down, defines no turn, so both give the identity.
    EXPECT_LT(angle(from_to_rotation(Vec3(0.0f), up), identity), 1e-3f);

    EXPECT_LT(angle(inverse(yaw90) * yaw90, identity), 1e-3f);
    // The axis has length 2 and must be normalized first, or the turn would not be a pure 90
    // degrees.
    expect_vec_near(angle_axis(90.0f, Vec3(0, 2, 0)) * forward, right);
    EXPECT_LT(angle(angle_axis(90.0f, Vec3(0.0f)), identity), 1e-3f);
}

}  // namespace
}  // namespace engine::math
