#include "engine/math/curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr float kTol = 1e-5f;

std::vector<float> times_of(const Curve& c) {
    std::vector<float> out;
    for (const Keyframe& k : c.keys()) out.push_back(k.time);
    return out;
}

// Samples the curve finely over [from, to] and returns the lowest and highest values seen.
std::pair<float, float> range_over(const Curve& c, float from, float to) {
    float lo = c.evaluate(from);
    float hi = lo;
    for (int i = 0; i <= 1000; ++i) {
        const float v = c.evaluate(from + (to - from) * float(i) / 1000.0f);
        EXPECT_FALSE(std::isnan(v));
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    return {lo, hi};
}

TEST(Curve, EmptyAndSingleKeyAreConstant) {
    const Curve empty;
    EXPECT_EQ(empty.length(), 0);
    EXPECT_EQ(empty.evaluate(-5.0f), 0.0f);
    EXPECT_EQ(empty.evaluate(3.0f), 0.0f);

    Curve one;
    EXPECT_EQ(one.add_key(2.0f, 7.0f), 0);
    for (float t : {-100.0f, 2.0f, 2.5f, 1e6f}) EXPECT_EQ(one.evaluate(t), 7.0f) << t;
    EXPECT_EQ(one.keys()[0].in_tangent, 0.0f);
}

TEST(Curve, HoldsEndValuesOutsideTheKeysAndHitsEachKey) {
    const Curve c{{0.0f, 2.0f, 0.0f, 5.0f}, {1.0f, -1.0f, 3.0f, -3.0f}, {4.0f, 6.0f, 9.0f, 9.0f}};
    EXPECT_EQ(c.evaluate(-1.0f), 2.0f);
    EXPECT_EQ(c.evaluate(-1e9f), 2.0f);
    EXPECT_EQ(c.evaluate(4.5f), 6.0f);
    EXPECT_EQ(c.evaluate(1e9f), 6.0f);
    EXPECT_EQ(c.evaluate(std::nanf("")), 2.0f);
    EXPECT_NEAR(c.evaluate(0.0f), 2.0f, kTol);
    EXPECT_NEAR(c.evaluate(1.0f), -1.0f, kTol);
    EXPECT_NEAR(c.evaluate(4.0f), 6.0f, kTol);
}

TEST(Curve, HermiteUsesOutTangentThenInTangentScaledByTheGap) {
    // Tangent 1 on both inner sides over a gap of 2 from 0 to 2: a straight line. The outer
    // tangents (9) must not be read, and the gap must scale the tangents.
    const Curve line{{0.0f, 0.0f, 9.0f, 1.0f}, {2.0f, 2.0f, 1.0f, 9.0f}};
    for (float t : {0.25f, 0.5f, 1.0f, 1.5f, 1.9f}) EXPECT_NEAR(line.evaluate(t), t, kTol) << t;

    // Flat at both ends over a gap of 1: the smoothstep 3s^2 - 2s^3.
    const Curve ease{{0.0f, 0.0f}, {1.0f, 1.0f}};
    EXPECT_NEAR(ease.evaluate(0.25f), 0.15625f, kTol);
    EXPECT_NEAR(ease.evaluate(0.5f), 0.5f, kTol);

    // A steep start: out tangent 2 at key 0 gives h10 * 2 + h01 at s = 0.5.
    const Curve steep{{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    EXPECT_NEAR(steep.evaluate(0.5f), 0.75f, kTol);
}

TEST(Curve, KeysStaySortedAndIndicesAreReported) {
    Curve c;
    EXPECT_EQ(c.add_key(5.0f, 1.0f), 0);
    EXPECT_EQ(c.add_key(1.0f, 1.0f), 0);
    EXPECT_EQ(c.add_key(3.0f, 1.0f), 1);
    EXPECT_EQ(c.add_key(Keyframe{9.0f, 1.0f}), 3);
    EXPECT_EQ(times_of(c), (std::vector<float>{1, 3, 5, 9}));
    EXPECT_EQ(c.length(), 4);

    const Curve listed{{2.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 2.0f}};
    EXPECT_EQ(times_of(listed), (std::vector<float>{0, 1, 2}));
    EXPECT_NEAR(listed.evaluate(1.0f), 2.0f, kTol);
}

TEST(Curve, AutoTangentsOfAStraightRunGiveALine) {
    Curve c;
    c.add_key(0.0f, 0.0f);
    c.add_key(1.0f, 2.0f);
    c.add_key(3.0f, 6.0f);
    for (const Keyframe& k : c.keys()) {
        EXPECT_NEAR(k.in_tangent, 2.0f, kTol);
        EXPECT_NEAR(k.out_tangent, 2.0f, kTol);
    }
    for (float t : {0.3f, 1.0f, 2.2f, 2.9f}) EXPECT_NEAR(c.evaluate(t), 2.0f * t, 1e-4f) << t;
}

TEST(Curve, AutoTangentsNeverOvershootTheKeys) {
    // A plateau between two equal keys, a peak, a steep drop, and a gentle rise into a steep
    // one: each stretch stays within the values of its two keys.
    Curve c;
    for (auto [t, v] : {std::pair{0.0f, 0.0f},
                        {1.0f, 1.0f},
                        {2.0f, 1.0f},
                        {2.2f, 3.0f},
                        {6.0f, 0.0f},
                        {6.5f, -3.0f},
                        {7.5f, -2.9f},
                        {8.5f, 7.0f}}) {
        c.add_key(t, v);
    }
    const std::vector<Keyframe>& k = c.keys();
    for (size_t i = 0; i + 1 < k.size(); ++i) {
        const auto [lo, hi] = range_over(c, k[i].time, k[i + 1].time);
        EXPECT_GE(lo, std::min(k[i].value, k[i + 1].value) - kTol) << "segment " << i;
        EXPECT_LE(hi, std::max(k[i].value, k[i + 1].value) + kTol) << "segment " << i;
    }
    EXPECT_NEAR(c.evaluate(1.5f), 1.0f, kTol);  // flat between equal keys
    EXPECT_EQ(k[3].in_tangent, 0.0f);           // the peak is level
}

TEST(Curve, AutoTangentsFollowChangesButGivenTangentsStay) {
    Curve c;
    c.add_key(0.0f, 0.0f);
    c.add_key(Keyframe{2.0f, 1.0f, 0.5f, -0.5f});
    EXPECT_NEAR(c.keys()[0].out_tangent, 0.5f, kTol);  // one-sided: slope to its neighbour

    c.add_key(1.0f, 4.0f);  // a new neighbour changes the auto key's slope
    EXPECT_NEAR(c.keys()[0].out_tangent, 4.0f, kTol);
    EXPECT_NEAR(c.keys()[1].out_tangent, 0.0f, kTol);  // the new key is a peak
    EXPECT_EQ(c.keys()[2].in_tangent, 0.5f);           // given tangents are kept
    EXPECT_EQ(c.keys()[2].out_tangent, -0.5f);

    EXPECT_TRUE(c.remove_key(1));
    EXPECT_NEAR(c.keys()[0].out_tangent, 0.5f, kTol);
    EXPECT_FALSE(c.remove_key(5));
    EXPECT_FALSE(c.remove_key(-1));
    EXPECT_EQ(c.length(), 2);
}

TEST(Curve, DuplicateTimesAreRefused) {
    Curve c;
    EXPECT_EQ(c.add_key(1.0f, 5.0f), 0);
    EXPECT_EQ(c.add_key(1.0f, 9.0f), -1);
    EXPECT_EQ(c.add_key(Keyframe{1.0f, 9.0f, 1.0f, 1.0f}), -1);
    EXPECT_EQ(c.add_key(std::nanf(""), 1.0f), -1);
    EXPECT_EQ(c.length(), 1);
    EXPECT_EQ(c.evaluate(1.0f), 5.0f);

    // From a list: the first key at a time wins, and the curve evaluates cleanly.
    const Curve listed{{0.0f, 1.0f}, {1.0f, 2.0f}, {1.0f, 8.0f}, {0.0f, 3.0f}};
    EXPECT_EQ(times_of(listed), (std::vector<float>{0, 1}));
    EXPECT_EQ(listed.evaluate(0.0f), 1.0f);
    const auto [lo, hi] = range_over(listed, -1.0f, 2.0f);
    EXPECT_GE(lo, 1.0f - kTol);
    EXPECT_LE(hi, 2.0f + kTol);

    // Keys a hair apart stay finite.
    Curve close;
    close.add_key(0.0f, 0.0f);
    close.add_key(1e-38f, 1e30f);
    close.add_key(1.0f, -1e30f);
    range_over(close, 0.0f, 1.0f);
    EXPECT_TRUE(std::isfinite(close.evaluate(5e-39f)));  // inside the tiny first gap
}

TEST(Curve, MoveKeyReplacesAndResorts) {
    Curve c;
    c.add_key(0.0f, 1.0f);
    c.add_key(1.0f, 2.0f);
    c.add_key(2.0f, 3.0f);

    EXPECT_EQ(c.move_key(0, Keyframe{0.0f, 5.0f}), 0);  // same time, new value
    EXPECT_EQ(c.keys()[0].value, 5.0f);
    EXPECT_EQ(c.keys()[0].out_tangent, 0.0f);  // as given: no longer automatic

    EXPECT_EQ(c.move_key(0, Keyframe{3.0f, 4.0f}), 2);
    EXPECT_EQ(times_of(c), (std::vector<float>{1, 2, 3}));
    EXPECT_NEAR(c.keys()[1].out_tangent, 1.0f, kTol);  // auto neighbour re-sloped: (4-2)/(3-1)

    EXPECT_EQ(c.move_key(0, Keyframe{2.0f, 0.0f}), -1);  // another key sits at 2
    EXPECT_EQ(c.move_key(3, Keyframe{7.0f, 0.0f}), -1);
    EXPECT_EQ(c.move_key(-1, Keyframe{7.0f, 0.0f}), -1);
    EXPECT_EQ(times_of(c), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(c.keys()[0].value, 2.0f);
    EXPECT_EQ(c.evaluate(10.0f), 4.0f);
}

}  // namespace
}  // namespace engine
