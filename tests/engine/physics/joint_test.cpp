// Configurable joints: a pendulum on a locked anchor, a spring drive's rest point, an angular
// limit, a joint between two bodies, and breaking.

#include <gtest/gtest.h>

#include "engine/physics/configurable_joint.h"
#include "tests/engine/physics/fixture.h"

using namespace engine;

namespace {

// Pins the anchor point on all three axes but leaves the angular motions as they are, so a body
// can still swing about it.
void lock_linear(ConfigurableJoint& j) {
    j.x_motion = j.y_motion = j.z_motion = JointMotion::Locked;
}

}  // namespace

// The bob starts level with its anchor, 2 m to the side, and falls into a swing whose lowest point
// is y = 10 - 2 = 8.
TEST(Joint, PendulumKeepsItsLength) {
    test::PhysicsHarness p;
    RigidBody* bob = nullptr;
    p.h.build([&] {
        bob = &test::make_box("Bob", {2, 10, 0}, {0.2f, 0.2f, 0.2f});
        auto& j = bob->node().add_component<ConfigurableJoint>();
        j.local_anchor = {-2, 0, 0};  // the world point (0, 10, 0)
        lock_linear(j);
    });
    float lowest = 10;
    for (int i = 0; i < 200; ++i) {
        p.steps(1);
        const float r =
            math::distance(bob->transform().transform_point({-2, 0, 0}), Vec3(0, 10, 0));
        // r is how far the bob's own anchor point has drifted from the fixed world point. ASSERT
        // ends the test at the first bad step instead of repeating the failure for the rest of the
        // swing.
        ASSERT_LT(r, 0.02f) << "step " << i;
        lowest = std::min(lowest, bob->transform().position().y);
        EXPECT_NEAR(math::distance(bob->transform().position(), Vec3(0, 10, 0)), 2, 0.02f);
    }
    EXPECT_LT(lowest, 8.1f) << "it swung through the bottom";
}

TEST(Joint, SpringDriveRestsWhereWeightMeetsSpring) {
    // 10 kg hanging on a vertical drive sags by m g / k; a spring too stiff for the step is
    // capped where it stays stable (omega * dt = 1: 25000 N/m for 10 kg at 0.02 s).
    struct Case {
        float spring;
        float sag;
    };
    // The expected sags are about 0.049 m, 0.012 m and 0.0039 m. The last uses the capped 25000
    // N/m, not the 1e6 asked for.
    for (const Case& c : {Case{2000, 9.81f * 10 / 2000}, Case{8000, 9.81f * 10 / 8000},
                          Case{1e6f, 9.81f * 10 / 25000}}) {
        test::PhysicsHarness p;
        RigidBody* body = nullptr;
        p.h.build([&] {
            body = &test::make_box("Body", {0, 5, 0}, {0.5f, 0.5f, 0.5f}, 10);
            body->set_drag(2);
            auto& j = body->node().add_component<ConfigurableJoint>();
            // y is left out of the lock so that the drive alone carries the weight.
            j.x_motion = j.z_motion = JointMotion::Locked;
            j.angular_x_motion = j.angular_y_motion = j.angular_z_motion = JointMotion::Locked;
            j.y_drive = {c.spring, 200};
        });
        p.steps(300);
        // The tolerance is a tenth of the sag plus 0.1 mm, which keeps the test strict for stiff
        // springs: about 5 mm for the first case and 0.5 mm for the last.
        EXPECT_NEAR(body->transform().position().y, 5 - c.sag, 0.1f * c.sag + 1e-4f) << c.spring;
        EXPECT_NEAR(body->transform().position().x, 0, 1e-3f);
    }
}

TEST(Joint, AngularLimitHoldsAndTwoBodiesMoveTogether) {
    test::PhysicsHarness p;
    RigidBody* base = nullptr;
    RigidBody* door = nullptr;
    ConfigurableJoint* hinge = nullptr;
    p.h.build([&] {
        base = &test::make_box("Base", {0, 0, 0}, {1, 1, 1}, 50);
        base->set_use_gravity(false);
        door = &test::make_box("Door", {0, 0, 1.5f}, {0.2f, 1, 2}, 5);
        door->set_use_gravity(false);
        hinge = &door->node().add_component<ConfigurableJoint>();
        hinge->connected_body = base;
        // The door's centre is at z = 1.5, so this anchor lies at z = 0.5, on the front face of
        // the 1 m base.
        hinge->local_anchor = {0, 0, -1};
        hinge->axis = {0, 1, 0};  // turns about y
        lock_linear(*hinge);
        // Angular x means rotation about the axis set above, so this limits the turn about the
        // node's y.
        hinge->angular_x_motion = JointMotion::Limited;
        hinge->low_angular_x_limit.limit = -30;
        hinge->high_angular_x_limit.limit = 30;
        hinge->angular_y_motion = hinge->angular_z_motion = JointMotion::Locked;
    });
    // The connected anchor is read only after a step, once the joint has been configured.
    p.steps(1);
    EXPECT_NEAR(math::distance(hinge->connected_anchor, Vec3(0, 0, 0.5f)), 0, 1e-4f)
        << "configured from where the bodies stood";
    for (int i = 0; i < 100; ++i) {
        // Force is applied for one step at a time, so it is added again before each. The point is
        // 1 m beyond the door's centre, 2 m from the hinge, and follows the door as it opens.
        door->add_force_at_position({20, 0, 0},
                                    door->transform().position() + door->transform().forward());
        p.steps(1);
    }
    // Measured against the base and not the world, because the base is free to turn as well.
    const float opened = math::angle(door->transform().forward(), base->transform().forward());
    EXPECT_NEAR(opened, 30, 3);
    // The base is dragged along by the door's push.
    EXPECT_GT(base->velocity().x, 0.1f);
    // The same hinge point computed from each body; a gap between the two would mean the linear
    // lock had given way.
    const Vec3 hinge_on_door = door->transform().transform_point({0, 0, -1});
    const Vec3 hinge_on_base = base->transform().transform_point({0, 0, 0.5f});
    EXPECT_LT(math::distance(hinge_on_door, hinge_on_base), 0.02f);
}

TEST(Joint, BreaksUnderTooMuchForce) {
    test::PhysicsHarness p;
    RigidBody* body = nullptr;
    ConfigurableJoint* j = nullptr;
    p.h.build([&] {
        body = &test::make_box("Body", {0, 5, 0}, {0.5f, 0.5f, 0.5f}, 10);
        j = &body->node().add_component<ConfigurableJoint>();
        lock_linear(*j);
        j->break_force = 50;  // N s in one step; the weight alone is ~2 N s a step
    });
    p.steps(20);
    EXPECT_FALSE(j->is_broken());
    EXPECT_NEAR(body->transform().position().y, 5, 0.01f);
    // Stopping 10 kg at 10 m/s takes 100 N s, twice the break limit, while the weight that held
    // for 20 steps needs only about 2.
    body->add_force({0, 0, 10}, ForceMode::VelocityChange);
    p.steps(3);
    EXPECT_TRUE(j->is_broken());
    p.steps(20);
    // 20 steps are 0.4 s, enough for up to 4 m at 10 m/s; a joint still holding would have kept z
    // near 0.
    EXPECT_GT(body->transform().position().z, 2) << "free once broken";
}
