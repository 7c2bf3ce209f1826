#include <gtest/gtest.h>

#include "tests/support/harness.h"

using engine::Node;
using engine::Quat;
using engine::Vec3;
namespace math = engine::math;

namespace {

using test::bare;

void expect_near(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(Transform, WorldPoseFollowsParents) {
    test::Harness h(bare());
    Node& car = engine::create_node("Car");
    Node& wheel = engine::create_node("Wheel", &car);
    car.transform().set_position({10, 0, 0});
    car.transform().set_euler_angles({0, 90, 0});
    wheel.transform().set_local_position({0, 0, 2});
    // Yaw 90 turns +Z towards +X.
    expect_near(wheel.transform().position(), {12, 0, 0});
    expect_near(wheel.transform().forward(), {1, 0, 0});
    expect_near(car.transform().right(), {0, 0, -1});
    car.transform().set_local_scale({2, 2, 2});
    expect_near(wheel.transform().position(), {14, 0, 0});
    expect_near(wheel.transform().lossy_scale(), {2, 2, 2});
}

TEST(Transform, ReparentWithAndWithoutKeepingTheWorldPose) {
    test::Harness h(bare());
    Node& a = engine::create_node("A");
    Node& b = engine::create_node("B");
    Node& n = engine::create_node("N");
    a.transform().set_position({5, 0, 0});
    a.transform().set_euler_angles({0, 180, 0});
    n.transform().set_position({1, 2, 3});

    n.set_parent(&a, true);
    expect_near(n.transform().position(), {1, 2, 3});
    expect_near(n.transform().local_position(), {4, 2, -3});

    n.set_parent(&b, false);
    expect_near(n.transform().local_position(), {4, 2, -3});
    expect_near(n.transform().position(), {4, 2, -3});
    EXPECT_EQ(b.find_child("N"), &n);
    EXPECT_EQ(a.child_count(), 0);

    h.expect_error("under its own descendant");
    b.set_parent(&n);
    EXPECT_EQ(b.parent(), nullptr);
}

TEST(Transform, PointDirectionAndVectorConversionsRoundTrip) {
    test::Harness h(bare());
    Node& p = engine::create_node("P");
    Node& n = engine::create_node("N", &p);
    p.transform().set_position({1, 2, 3});
    p.transform().set_euler_angles({10, 20, 30});
    p.transform().set_local_scale({1, 2, 3});
    n.transform().set_local_position({0.5f, -1, 2});
    n.transform().set_local_euler_angles({-15, 40, 5});
    const auto& t = n.transform();
    const Vec3 v{0.3f, -2, 7};
    expect_near(t.inverse_transform_point(t.transform_point(v)), v);
    expect_near(t.inverse_transform_direction(t.transform_direction(v)), v);
    expect_near(t.inverse_transform_vector(t.transform_vector(v)), v);
    EXPECT_NEAR(math::magnitude(t.transform_direction(v)), math::magnitude(v), 1e-4f)
        << "directions keep their length under scale";
}

TEST(Transform, EulerAnglesReadBackInZeroTo360) {
    test::Harness h(bare());
    Node& n = engine::create_node("N");
    n.transform().set_euler_angles({-10, 370, -90});
    expect_near(n.transform().euler_angles(), {350, 10, 270}, 1e-3f);
    n.transform().set_local_euler_angles({0, 40, 0});
    expect_near(n.transform().local_euler_angles(), {0, 40, 0}, 1e-3f);
}

TEST(Transform, LookAtRotateAndChangeFlag) {
    test::Harness h(bare());
    Node& parent = engine::create_node("P");
    Node& n = engine::create_node("N", &parent);
    n.transform().look_at({0, 0, -10});
    expect_near(n.transform().forward(), {0, 0, -1});
    n.transform().rotate_around({0, 0, 5}, {0, 1, 0}, 90);
    expect_near(n.transform().position(), {-5, 0, 5});
    n.transform().clear_changed();
    parent.transform().set_position({0, 1, 0});
    EXPECT_TRUE(n.transform().has_changed()) << "a parent's move marks its children";
}

// Moves that come before anyone reads the pose: each must still reach the nodes below, both in
// their world pose and in their change flag, however deep and however often.
TEST(Transform, UnreadMovesStillReachEveryNodeBelow) {
    test::Harness h(bare());
    Node& car = engine::create_node("Car");
    Node& wheel = engine::create_node("Wheel", &car);
    Node& rim = engine::create_node("Rim", &wheel);
    rim.transform().set_local_position({1, 0, 0});
    car.transform().set_position({5, 0, 0});
    car.transform().set_position({7, 0, 0});
    expect_near(rim.transform().position(), {8, 0, 0});

    // The rim is cleared while its pose is stale, then its grandparent moves twice unread.
    car.transform().set_position({9, 0, 0});
    rim.transform().clear_changed();
    EXPECT_FALSE(rim.transform().has_changed());
    car.transform().set_position({10, 0, 0});
    wheel.transform().set_local_position({0, 2, 0});
    EXPECT_TRUE(rim.transform().has_changed());
    expect_near(rim.transform().position(), {11, 2, 0});
    expect_near(rim.transform().inverse_transform_point({11, 2, 0}), {0, 0, 0});
    rim.transform().clear_changed();

    // A switched-off subtree keeps following its parent.
    wheel.set_active(false);
    car.transform().set_euler_angles({0, 90, 0});
    car.transform().set_position({0, 0, 0});
    wheel.set_active(true);
    EXPECT_TRUE(rim.transform().has_changed());
    expect_near(rim.transform().position(), {0, 2, -1});
    expect_near(rim.transform().inverse_transform_point({0, 2, -1}), {0, 0, 0});
}

// The up axis is kept between reads: each new pose, the node's own or a parent's, gives the new
// one, exactly as the world rotation turns it.
TEST(Transform, UpFollowsEveryNewPose) {
    test::Harness h(bare());
    Node& car = engine::create_node("Car");
    Node& wheel = engine::create_node("Wheel", &car);
    expect_near(wheel.transform().up(), {0, 1, 0});
    car.transform().set_euler_angles({0, 0, 90});  // roll: up turns towards -X
    expect_near(wheel.transform().up(), {-1, 0, 0});
    expect_near(car.transform().up(), {-1, 0, 0});
    wheel.transform().set_local_euler_angles({0, 0, -90});
    expect_near(wheel.transform().up(), {0, 1, 0});
    car.transform().set_rotation(math::euler({90, 0, 0}));  // pitch: up turns towards +Z
    expect_near(car.transform().up(), {0, 0, 1});
    expect_near(wheel.transform().up(), {1, 0, 0});
    const Vec3 up = wheel.transform().up();
    const Vec3 turned = wheel.transform().rotation() * Vec3(0, 1, 0);
    EXPECT_EQ(up, turned);
    car.transform().set_euler_angles({0, 0, 90});
    expect_near(wheel.transform().up(), {0, 1, 0});
    wheel.transform().set_parent(nullptr, false);  // the local turn alone is left
    expect_near(wheel.transform().up(), {1, 0, 0});
}

// A node's own matrix is kept while only its parents move, and every change of its own pose
// (position, rotation, scale, a world move, a new parent) rebuilds it: the points it maps
// follow each one, read straight after or only after the parent has moved again.
TEST(Transform, KeptOwnMatrixFollowsEveryOwnChange) {
    test::Harness h(bare());
    Node& car = engine::create_node("Car");
    Node& wheel = engine::create_node("Wheel", &car);
    const engine::Transform& t = wheel.transform();
    car.transform().set_position({10, 0, 0});
    wheel.transform().set_local_position({1, 0, 0});
    expect_near(t.position(), {11, 0, 0});
    car.transform().set_position({20, 0, 0});
    expect_near(t.transform_point({0, 0, 1}), {21, 0, 1});

    wheel.transform().set_local_position({0, 0, 3});
    car.transform().set_euler_angles({0, 90, 0});  // yaw: +Z turns towards +X
    expect_near(t.position(), {23, 0, 0});
    wheel.transform().set_local_euler_angles({0, 90, 0});
    expect_near(t.transform_point({0, 0, 1}), {23, 0, -1});
    wheel.transform().set_local_scale({2, 2, 2});
    car.transform().set_position({0, 0, 0});
    expect_near(t.transform_point({0, 0, 1}), {3, 0, -2});
    expect_near(t.inverse_transform_point({3, 0, -2}), {0, 0, 1});

    wheel.transform().set_position({5, 5, 5});
    expect_near(t.transform_point({0, 0, 0}), {5, 5, 5});
    // The inverse rotation is kept per pose too: directions and world rotations set under the
    // car follow its turns.
    expect_near(car.transform().inverse_transform_direction({1, 0, 0}), {0, 0, 1});
    car.transform().set_euler_angles({0, 180, 0});
    expect_near(car.transform().inverse_transform_direction({1, 0, 0}), {-1, 0, 0});
    wheel.transform().set_rotation(Quat(1, 0, 0, 0));
    expect_near(t.forward(), {0, 0, 1});
    expect_near(wheel.transform().local_euler_angles(), {0, 180, 0});
    car.transform().set_euler_angles({0, 90, 0});
    wheel.transform().set_position({5, 5, 5});

    // Without its parent the local pose alone is left: (5, 5, 5) was (-5, 5, 5) under the car,
    // turned half round and scaled twice.
    wheel.transform().set_parent(nullptr, false);
    expect_near(t.transform_point({0, 0, 0}), {-5, 5, 5});
    expect_near(t.transform_point({0, 0, 1}), {-5, 5, 3});
}
