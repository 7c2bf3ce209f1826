// Rigid bodies: integration, the four force modes, centre of mass, teleports, kinematic bodies,
// frozen axes, drag, sleep, and compounds of child colliders.

#include <gtest/gtest.h>

#include "engine/physics/sphere_collider.h"
#include "tests/engine/physics/fixture.h"

using namespace engine;
using test::PhysicsHarness;

namespace {

constexpr float kStep = 0.02f;

RigidBody& floating_box(float mass = 2) {
    RigidBody& b = test::make_box("Box", {0, 10, 0}, {1, 1, 1}, mass);
    b.set_use_gravity(false);
    b.set_angular_drag(0);
    b.set_max_angular_velocity(100);
    return b;
}

}  // namespace

TEST(RigidBody, FallsAsTheStepIntegratesGravity) {
    PhysicsHarness p;
    RigidBody* b = nullptr;
    p.h.build([&] { b = &test::make_box("Box", {0, 100, 0}); });
    p.steps(50);
    // Semi-implicit Euler: v = g n dt, y = y0 + g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(b->velocity().y, -9.81f * 50 * kStep, 1e-3f);
    EXPECT_NEAR(b->transform().position().y, 100 - 9.81f * kStep * kStep * 50 * 51 / 2, 1e-3f);
    EXPECT_EQ(p.world->steps(), 50);
}

TEST(RigidBody, ForceModes) {
    // A 2 kg unit cube (inertia m/6 = 1/3 about each axis) given one push of 4 units before a
    // step, in each mode.
    struct Case {
        ForceMode mode;
        float linear;   // expected dv (m/s) after the step
        float angular;  // expected dw (rad/s) after the step for a torque of 4
    };
    const float inertia = 2.0f / 6.0f;
    for (const Case& c :
         {Case{ForceMode::Force, 4 / 2.0f * kStep, 4 / inertia * kStep},
          Case{ForceMode::Acceleration, 4 * kStep, 4 * kStep},
          Case{ForceMode::Impulse, 4 / 2.0f, 4 / inertia}, Case{ForceMode::VelocityChange, 4, 4}}) {
        PhysicsHarness p;
        RigidBody* b = nullptr;
        p.h.build([&] { b = &floating_box(); });
        p.steps(1);
        b->add_force({4, 0, 0}, c.mode);
        b->add_torque({0, 4, 0}, c.mode);
        p.steps(1);
        EXPECT_NEAR(b->velocity().x, c.linear, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_NEAR(b->angular_velocity().y, c.angular, 1e-3f) << static_cast<int>(c.mode);
    }
}

TEST(RigidBody, RelativeForcesAndPointVelocity) {
    PhysicsHarness p;
    RigidBody* b = nullptr;
    p.h.build([&] {
        b = &floating_box();
        b->transform().set_rotation(math::euler({0, 90, 0}));  // local +Z is world +X
    });
    p.steps(1);
    b->add_relative_force({0, 0, 2}, ForceMode::VelocityChange);
    EXPECT_NEAR(b->velocity().x, 2, 1e-5f);
    EXPECT_NEAR(b->local_velocity().z, 2, 1e-5f);
    // A push off the centre also turns the body: the point velocity is v + w x r.
    b->add_force_at_position({0, 0, 1}, b->world_center_of_mass() + Vec3(1, 0, 0),
                             ForceMode::Impulse);
    const Vec3 w = b->angular_velocity();
    EXPECT_LT(w.y, -1.0f);  // +Z pushed at +X turns about -Y
    const Vec3 r(0, 0.5f, 0);
    const Vec3 expected = b->velocity() + math::cross(w, r);
    const Vec3 got = b->point_velocity(b->world_center_of_mass() + r);
    EXPECT_NEAR(math::distance(got, expected), 0, 1e-5f);
    EXPECT_NEAR(math::distance(b->relative_point_velocity(Vec3(0, 0.5f, 0)), expected), 0, 1e-5f);
}

TEST(RigidBody, CenterOfMassDecidesWhetherItTopples) {
    // A tall post standing on the ground: upright with its mass in the middle, over it goes
    // with the mass outside its foot.
    for (float offset : {0.0f, 0.6f}) {
        PhysicsHarness p;
        RigidBody* post = nullptr;
        p.h.build([&] {
            test::make_ground();
            post = &test::make_box("Post", {0, 1.0f, 0}, {0.4f, 2, 0.4f}, 10);
        });
        p.steps(1);
        const Vec3 before = post->transform().position();
        // Set every step, as the game does: the same value must cost nothing and move nothing.
        auto& hook = post->node().add_component<test::StepHook>([&] {
            post->set_center_of_mass({offset, 0, 0});
        });
        (void)hook;
        p.steps(1);
        EXPECT_NEAR(math::distance(post->transform().position(), before), 0, 5e-3f);
        EXPECT_NEAR(post->world_center_of_mass().x, offset, 5e-3f);
        p.steps(150);
        const float tilt = math::angle(post->transform().up(), Vec3(0, 1, 0));
        if (offset == 0) {
            EXPECT_LT(tilt, 1.0f);
        } else {
            EXPECT_GT(tilt, 60.0f);
        }
    }
}

TEST(RigidBody, PoseWrittenFromOutsideTeleportsAndKeepsVelocity) {
    PhysicsHarness p;
    RigidBody* b = nullptr;
    Node* parent = nullptr;
    p.h.build([&] {
        parent = &create_node("Parent");
        b = &floating_box();
        b->node().set_parent(parent);
        b->set_velocity({1, 0, 0});
    });
    p.steps(10);
    b->transform().set_position({50, 5, 0});
    EXPECT_TRUE(physics::raycast({50, 20, 0}, {0, -1, 0}));  // queries see it at once
    p.steps(1);
    EXPECT_NEAR(b->transform().position().x, 50 + kStep, 1e-4f);
    EXPECT_NEAR(b->velocity().x, 1, 1e-5f);
    // Moving a parent moves the body with it.
    parent->transform().set_position({0, 0, 30});
    p.steps(1);
    EXPECT_NEAR(b->transform().position().z, 30, 1e-4f);
}

TEST(RigidBody, KinematicFollowsItsNodeAndPushes) {
    PhysicsHarness p;
    RigidBody* pusher = nullptr;
    RigidBody* box = nullptr;
    p.h.build([&] {
        test::make_ground();
        pusher = &test::make_box("Pusher", {-3, 0.5f, 0}, {1, 1, 1}, 5);
        pusher->set_kinematic(true);
        box = &test::make_box("Box", {0, 0.5f, 0});
        pusher->node().add_component<test::StepHook>([&] {
            pusher->transform().translate({2 * kStep, 0, 0}, Space::World);  // 2 m/s
        });
    });
    p.steps(100);
    EXPECT_NEAR(pusher->transform().position().x, 1, 1e-3f);
    EXPECT_NEAR(pusher->transform().position().y, 0.5f, 1e-4f) << "no gravity on it";
    EXPECT_GT(box->transform().position().x, 1.9f) << "pushed ahead of it";
}

TEST(RigidBody, FrozenAxes) {
    PhysicsHarness p;
    RigidBody* b = nullptr;
    p.h.build([&] {
        b = &test::make_box("Box", {0, 10, 0});
        b->set_constraints(RigidBody::FreezePositionY | RigidBody::FreezeRotation);
    });
    p.steps(1);
    b->add_force_at_position({3, 0, 0}, b->world_center_of_mass() + Vec3(0, 0.5f, 0),
                             ForceMode::Impulse);
    p.steps(50);
    EXPECT_NEAR(b->transform().position().y, 10, 1e-4f);
    EXPECT_NEAR(b->velocity().x, 3, 1e-4f);
    EXPECT_NEAR(math::magnitude(b->angular_velocity()), 0, 1e-6f);
}

TEST(RigidBody, DragAndAngularCap) {
    PhysicsHarness p;
    RigidBody* b = nullptr;
    p.h.build([&] {
        b = &floating_box();
        b->set_drag(5);
        b->set_max_angular_velocity(2);
    });
    p.steps(1);
    b->set_max_angular_velocity(2);
    b->set_velocity({10, 0, 0});
    b->add_torque({0, 100, 0}, ForceMode::VelocityChange);
    p.steps(1);
    EXPECT_NEAR(b->velocity().x, 10 * (1 - 5 * kStep), 1e-4f);
    EXPECT_NEAR(math::magnitude(b->angular_velocity()), 2, 1e-4f);
}

TEST(RigidBody, SleepsAtRestAndWakesOnForce) {
    PhysicsHarness p;
    RigidBody* b = nullptr;
    p.h.build([&] {
        test::make_ground();
        b = &test::make_box("Box", {0, 0.5f, 0});
    });
    p.steps(200);
    EXPECT_TRUE(b->is_sleeping());
    b->add_force({0, 0, 500});
    EXPECT_FALSE(b->is_sleeping());
    p.steps(5);
    EXPECT_GT(b->velocity().z, 0.1f);
}

TEST(RigidBody, ChildCollidersFormOneCompound) {
    PhysicsHarness p;
    RigidBody* b = nullptr;
    p.h.build([&] {
        test::make_ground();
        b = &test::make_box("Body", {0, 5, 0});
        Node& arm = create_node("Arm", &b->node());
        arm.transform().set_local_position({3, 0, 0});
        arm.add_component<SphereCollider>(0.5f);
    });
    p.steps(1);
    RaycastHit hit;
    ASSERT_TRUE(physics::raycast({3, 20, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.node()->name(), "Arm");
    EXPECT_EQ(hit.body, b);
    // The two parts fall and land as one: the body tips onto the ground on the arm's side.
    p.steps(150);
    EXPECT_NEAR(b->node().find_child("Arm")->transform().position().y, 0.5f, 0.05f);
    EXPECT_LT(b->transform().position().y, 0.6f);
}

TEST(RigidBody, ReparentedColliderJoinsItsNewBody) {
    PhysicsHarness p;
    RigidBody* b = nullptr;
    Node* plate = nullptr;
    p.h.build([&] {
        b = &floating_box();
        plate = &create_node("Plate");
        plate->transform().set_position({0, 10, 3});
        plate->add_component<BoxCollider>(Vec3(1, 0.2f, 1));
    });
    p.steps(1);
    RaycastHit hit;
    ASSERT_TRUE(physics::raycast({0, 20, 3}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.body, nullptr);
    plate->set_parent(&b->node());
    b->set_velocity({0, 0, 1});
    p.steps(50);
    ASSERT_TRUE(physics::raycast({0, 20, 4}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.body, b) << "it rides with the body now";
    EXPECT_EQ(hit.node(), plate);
}

TEST(RigidBody, SwitchingOffKeepsMotionAndLeavesCollidersStatic) {
    PhysicsHarness p;
    RigidBody* b = nullptr;
    p.h.build([&] {
        b = &floating_box();
        b->set_velocity({0, 0, 2});
    });
    p.steps(5);
    const Vec3 at = b->transform().position();
    b->set_enabled(false);
    p.steps(5);
    EXPECT_EQ(b->transform().position(), at);
    RaycastHit hit;
    ASSERT_TRUE(physics::raycast(at + Vec3(0, 5, 0), {0, -1, 0}, hit));
    EXPECT_EQ(hit.body, nullptr) << "its collider stays, as a static one";
    b->set_enabled(true);
    p.steps(5);
    EXPECT_NEAR(b->velocity().z, 2, 1e-5f);
    EXPECT_NEAR(b->transform().position().z, at.z + 5 * 2 * kStep, 1e-4f);
}
