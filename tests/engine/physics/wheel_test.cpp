// The wheel collider: its friction curves and load sharing, and the test car (a 1200 kg box on
// four default wheels, rear-wheel drive with a plain torque rule) doing what a car must: rest,
// reach and hold its top speed, stop, turn, slide, park on a slope, report its slips.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/sphere_collider.h"
#include "tests/engine/physics/fixture.h"

using namespace engine;

namespace {

constexpr float kG = 9.81f;

// The test car on a large flat (or tilted) ground, its torque rule run every step.
struct Drive {
    test::PhysicsHarness p;
    test::TestCar car;
    std::function<void()> each_step;

    explicit Drive(float slope_degrees = 0) {
        p.h.build([&] {
            test::make_ground(0, {3000, 1, 3000}, slope_degrees);
            const Quat tilt = math::euler({slope_degrees, 0, 0});
            car = test::make_car(tilt * Vec3(0, test::kCarRideHeight, 0));
            car.node->transform().set_rotation(tilt);
            car.node->add_component<test::StepHook>([this] {
                car.apply_drive();
                if (each_step) each_step();
            });
        });
    }
    void seconds(float s) { p.steps(static_cast<int>(std::lround(s / 0.02f))); }
    Vec3 position() const { return car.node->transform().position(); }
    WheelHit hit(WheelCollider& w) const {
        WheelHit h;
        w.get_ground_hit(h);
        return h;
    }
    /// Drives up to `speed` (m/s) and holds it there with the torque rule.
    void reach(float speed, float torque = 800) {
        car.drive_torque = torque;
        car.top_speed = speed;
        car.throttle = 1;
        for (int i = 0; i < 3000 && car.forward_speed() < speed; ++i) p.steps(1);
    }
};

}  // namespace

TEST(WheelFriction, CurveShape) {
    const WheelFrictionCurve fwd{0.2f, 1, 0.8f, 0.75f, 1};
    struct Case {
        float slip, value;
    };
    for (const Case& c : {Case{0, 0}, Case{0.1f, 0.75f}, Case{0.2f, 1}, Case{-0.2f, 1},
                          Case{0.5f, 0.875f}, Case{0.8f, 0.75f}, Case{3, 0.75f}})
        EXPECT_NEAR(fwd.value(c.slip), c.value, 1e-5f) << c.slip;
    EXPECT_NEAR(fwd.slope(0), 10, 1e-4f) << "2 x value / slip at zero";
    EXPECT_NEAR(fwd.slope(0.2f), 0, 1e-5f) << "flat at the extremum";
    EXPECT_NEAR(fwd.slope(0.8f), 0, 1e-5f) << "flat at the asymptote";
    EXPECT_NEAR(fwd.peak(), 1, 1e-6f);
    // An asymptote slip before the extremum falls over the same distance past it.
    const WheelFrictionCurve odd{0.3f, 1, 0.25f, 0.75f, 1};
    EXPECT_NEAR(odd.value(0.3f), 1, 1e-5f);
    EXPECT_NEAR(odd.value(0.35f), 0.75f, 1e-5f);
    EXPECT_NEAR(odd.value(0.325f), 0.875f, 1e-5f);
}

TEST(WheelCollider, SprungMassBalancesTheBody) {
    struct Case {
        Vec3 com;
        float front, rear;  // per wheel
    };
    for (const Case& c : {Case{{0, 0, 0}, 300, 300}, Case{{0, 0, 0.65f}, 450, 150},
                          Case{{0, -0.3f, -1.3f}, 0, 600}}) {
        Drive d;
        d.car.body->set_center_of_mass(c.com);
        d.p.steps(1);
        EXPECT_NEAR(d.car.fl().sprung_mass(), c.front, 0.5f) << c.com.z;
        EXPECT_NEAR(d.car.fr().sprung_mass(), c.front, 0.5f) << c.com.z;
        EXPECT_NEAR(d.car.rl().sprung_mass(), c.rear, 0.5f) << c.com.z;
        EXPECT_NEAR(d.car.rr().sprung_mass(), c.rear, 0.5f) << c.com.z;
    }
}

TEST(WheelCollider, CarRestsAtItsRideHeight) {
    Drive d;
    d.seconds(2);
    EXPECT_NEAR(d.position().y, test::kCarRideHeight, 1e-3f);
    EXPECT_LT(d.car.speed(), 1e-3f);
    for (WheelCollider* w : d.car.wheels) {
        const WheelHit h = d.hit(*w);
        ASSERT_TRUE(w->is_grounded());
        EXPECT_NEAR(h.force, 300 * kG, 5);
        EXPECT_NEAR(h.point.y, 0, 1e-4f);
        EXPECT_NEAR(std::abs(h.forward_slip) + std::abs(h.sideways_slip), 0, 1e-3f);
        EXPECT_EQ(h.collider, d.p.h.world().find("Ground")->get_component<Collider>());
        Vec3 centre;
        Quat rotation;
        w->get_world_pose(centre, rotation);
        EXPECT_NEAR(centre.y, w->radius, 1e-3f);
    }
}

// The wheels keep figures worked out from settings (the steer's turn, gravity's strength and
// up): each change of a setting must reach the next step.
TEST(WheelCollider, FollowsChangesOfSteerAndGravity) {
    Drive d;
    d.seconds(1);
    for (float steer : {20.0f, -20.0f, -0.0f, 7.5f}) {
        d.car.steer(steer);
        d.p.steps(1);
        const Transform& t = d.car.node->transform();
        for (WheelCollider* w : d.car.wheels) {
            const float expected = (w == &d.car.fl() || w == &d.car.fr()) ? steer : 0;
            const float turn = math::signed_angle(t.forward(), d.hit(*w).forward_dir, t.up());
            EXPECT_NEAR(turn, expected, 0.05f) << "steer " << steer;
        }
    }
    // The sprung weight carries the body at any gravity, so the springs do not settle lower.
    d.car.steer(0);
    d.p.world->set_gravity({0, -2 * kG, 0});
    d.seconds(2);
    EXPECT_NEAR(d.position().y, test::kCarRideHeight, 1e-3f);
    for (WheelCollider* w : d.car.wheels) EXPECT_NEAR(d.hit(*w).force, 300 * 2 * kG, 10);
}

TEST(WheelCollider, ReachesAndHoldsTopSpeed) {
    Drive d;
    d.car.drive_torque = 600;
    d.car.top_speed = 30;
    d.car.throttle = 1;
    d.seconds(20);
    float lo = 1e9f, hi = 0;
    for (int i = 0; i < 250; ++i) {
        d.p.steps(1);
        lo = std::min(lo, d.car.forward_speed());
        hi = std::max(hi, d.car.forward_speed());
    }
    EXPECT_GT(lo, 29.9f);
    EXPECT_LT(hi, 30.1f);
    EXPECT_LT(std::abs(d.car.body->velocity().x), 0.05f) << "straight on";
    // Rolling at 30 m/s, the rim turns at ground speed: 30 / 0.35 rad/s.
    EXPECT_NEAR(d.car.fl().rpm(), 30 / 0.35f * 60 / (2 * math::kPi), 2);
}

TEST(WheelCollider, StopsWithinTheLockedTyreDistance) {
    Drive d;
    d.reach(27.78f);  // 100 km/h
    d.car.throttle = 0;
    const float v0 = d.car.forward_speed();
    const Vec3 start = d.position();
    d.car.brake_all(4000);
    int steps = 0;
    while (d.car.speed() > 0.01f && steps < 1000) {
        d.p.steps(1);
        ++steps;
        if (steps == 10) {
            EXPECT_NEAR(d.hit(d.car.fl()).forward_slip, -1, 1e-3f) << "locked";
        }
    }
    // Locked tyres slide on the curve's asymptote: mu = 0.75.
    const float predicted = v0 * v0 / (2 * 0.75f * kG);
    const float distance = math::distance(start, d.position());
    EXPECT_NEAR(distance, predicted, 0.1f * predicted);
    EXPECT_LT(std::abs(d.position().x), 0.05f) << "stops straight";
    RecordProperty("stopping_distance_m", std::to_string(distance));
    RecordProperty("predicted_m", std::to_string(predicted));
}

TEST(WheelCollider, TurnsTheCircleItsSteerAnglePredicts) {
    Drive d;
    d.car.steer(15);
    d.reach(4, 200);
    d.seconds(5);
    // Fit the circle by the mean of the points of whole laps.
    std::vector<Vec3> points;
    const float lap = 2 * math::kPi * 10 / 4;  // about 16 s
    for (int i = 0; i < static_cast<int>(lap / 0.02f) * 2; ++i) {
        d.p.steps(1);
        points.push_back(d.position());
    }
    Vec3 centre(0);
    for (const Vec3& q : points) centre += q / static_cast<float>(points.size());
    float radius = 0;
    for (const Vec3& q : points)
        radius += std::hypot(q.x - centre.x, q.z - centre.z) / static_cast<float>(points.size());
    // At low speed the rear axle's centre turns about R = wheelbase / tan(steer); the body's
    // centre, half a wheelbase ahead of it, on sqrt(R^2 + (L/2)^2).
    const float rear = test::TestCar::kWheelbase / std::tan(15 * math::kDeg2Rad);
    const float predicted = std::hypot(rear, test::TestCar::kWheelbase / 2);
    EXPECT_NEAR(radius, predicted, 0.05f * predicted);
    EXPECT_GT(centre.x, 5) << "a right turn";
    RecordProperty("circle_radius_m", std::to_string(radius));
    RecordProperty("predicted_m", std::to_string(predicted));
}

TEST(WheelCollider, SlidesWithTheRearWheelsLocked) {
    // The same small steer at 15 m/s: rolling, the car follows its wheels; with the rear wheels
    // locked (a handbrake), the rear steps out and the car slides at a growing angle.
    auto slide_angle = [](bool lock_rear) {
        Drive d;
        d.reach(15);
        d.car.throttle = 0;
        d.car.steer(3);
        if (lock_rear) d.car.rl().brake_torque = d.car.rr().brake_torque = 4000;
        float worst = 0;
        for (int i = 0; i < 50; ++i) {
            d.p.steps(1);
            const Vec3 v = d.car.body->local_velocity();
            worst = std::max(worst, std::abs(std::atan2(v.x, v.z)) * math::kRad2Deg);
        }
        if (lock_rear) {
            EXPECT_NEAR(d.hit(d.car.rl()).forward_slip, -1, 1e-3f);
            EXPECT_LT(d.hit(d.car.rr()).sideways_slip, -0.25f) << "past the drift threshold";
        }
        return worst;
    };
    const float rolling = slide_angle(false);
    const float locked = slide_angle(true);
    EXPECT_LT(rolling, 4);
    EXPECT_GT(locked, 15);
    RecordProperty("slide_angle_rolling_deg", std::to_string(rolling));
    RecordProperty("slide_angle_locked_deg", std::to_string(locked));
}

TEST(WheelCollider, RestsStillOnASlopeWithBrakesOn) {
    Drive d(15);
    d.car.brake_all(3000);
    // Kept awake throughout: the tyres hold the car, not the body's sleep.
    d.each_step = [&] { d.car.body->wake_up(); };
    d.seconds(1);
    const Vec3 start = d.position();
    d.seconds(10);
    const float drift = math::distance(start, d.position());
    EXPECT_LT(drift, 2e-3f);
    RecordProperty("slope_drift_m", std::to_string(drift));
    EXPECT_LT(d.car.speed(), 1e-3f);
    EXPECT_FALSE(d.car.body->is_sleeping());
    // Released, it rolls away downhill.
    d.car.brake_all(0);
    d.seconds(2);
    EXPECT_GT(d.car.forward_speed(), 2) << "the slope falls towards +z";
}

TEST(WheelCollider, SlipSigns) {
    {
        Drive d;  // wheelspin: far more torque than grip, from standstill
        d.car.drive_torque = 3000;
        d.car.throttle = 1;
        d.seconds(0.3f);
        EXPECT_GT(d.hit(d.car.rl()).forward_slip, 0.5f);
        EXPECT_NEAR(d.hit(d.car.fl()).forward_slip, 0, 0.05f) << "the free front wheel rolls";
    }
    {
        Drive d;  // a locked brake while rolling forward
        d.reach(10);
        d.car.throttle = 0;
        d.car.brake_all(4000);
        d.seconds(0.2f);
        EXPECT_LT(d.hit(d.car.fl()).forward_slip, -0.5f);
        EXPECT_LT(d.car.fl().rpm(), 1e-3f);
    }
    for (float side : {1.0f, -1.0f}) {
        Drive d;  // the body pushed sideways: the patches slide that way
        d.seconds(0.5f);
        d.car.body->set_velocity({2 * side, 0, 0});
        d.p.steps(1);
        for (WheelCollider* w : d.car.wheels) {
            const float slip = d.hit(*w).sideways_slip;
            EXPECT_GT(slip * side, 0.5f) << "side " << side;
        }
    }
}

TEST(WheelCollider, CamberTiltsTheSuspension) {
    Drive d;
    d.car.fr().transform().set_local_rotation(math::euler({0, 0, -10}));
    d.seconds(1);
    Vec3 centre;
    Quat rotation;
    d.car.fr().get_world_pose(centre, rotation);
    const Vec3 mount = d.car.fr().transform().position();
    const Vec3 axis = math::normalize(mount - centre);
    EXPECT_NEAR(math::angle(axis, d.car.fr().transform().up()), 0, 0.1f);
    EXPECT_NEAR(math::angle(axis, d.car.node->transform().up()), 10, 0.2f);
    const WheelHit h = d.hit(d.car.fr());
    EXPECT_NEAR(math::distance(h.point, centre - d.car.fr().transform().up() * 0.35f), 0, 1e-3f);
}

TEST(WheelCollider, IgnoresItsOwnBodyAndTriggersAndSpinsInTheAir) {
    Drive d;
    d.p.h.build([&] {
        // A solid box of the car's own around each wheel, and a trigger below the car.
        for (WheelCollider* w : d.car.wheels)
            create_node("Guard", &w->node()).add_component<BoxCollider>(Vec3(0.5f, 2, 0.5f));
        Node& zone = create_node("Zone");
        zone.add_component<BoxCollider>(Vec3(10, 0.6f, 10)).set_trigger(true);
    });
    d.seconds(1);
    for (WheelCollider* w : d.car.wheels)
        EXPECT_NEAR(d.hit(*w).point.y, 0, 1e-3f) << "stands on the ground under both";
    d.car.node->transform().set_position({0, 20, 0});
    d.car.body->set_use_gravity(false);
    d.car.body->set_velocity({0, 0, 0});
    d.car.rl().motor_torque = 100;  // the hook leaves the rear motors alone at throttle 0
    d.car.drive_torque = 100;
    d.car.throttle = 1;
    d.seconds(0.5f);
    WheelHit h;
    EXPECT_FALSE(d.car.rl().get_ground_hit(h));
    EXPECT_EQ(h.point, Vec3(0));
    EXPECT_EQ(h.collider, nullptr);
    EXPECT_FALSE(d.car.rl().is_grounded());
    // Free in the air, 100 N m against the damping c: w = T / c (1 - exp(-c t / I)).
    const float inertia = 0.5f * 20 * 0.35f * 0.35f, c = 0.25f;
    EXPECT_NEAR(d.car.rl().angular_velocity(), 100 / c * (1 - std::exp(-c * 0.5f / inertia)), 0.5f);
    Vec3 centre;
    Quat rotation;
    d.car.rl().get_world_pose(centre, rotation);
    EXPECT_NEAR(d.car.rl().transform().position().y - centre.y, 0.3f, 1e-4f) << "fully extended";
}

// The wheels of a body look for ground among the objects gathered once a step round all of
// their rays: driving over a field of stones of many heights, among loose boxes, each wheel
// must stand on what a plain ray down its suspension finds at the start of the step.
TEST(WheelCollider, StandsOnWhatItsRayFindsAmongManyColliders) {
    Drive d;
    d.p.h.build([&] {
        for (int row = 0; row < 40; ++row)
            for (int col = 0; col < 5; ++col) {
                const float top = 0.02f + 0.011f * static_cast<float>((row * 7 + col * 3) % 11);
                Node& stone = create_node("Stone");
                stone.transform().set_position(
                    {-2.0f + 1.0f * static_cast<float>(col), top / 2, 4.0f + 1.3f * row});
                stone.add_component<BoxCollider>(Vec3(0.8f, top, 0.9f));
            }
        for (int i = 0; i < 6; ++i)
            test::make_box("Loose", {i % 2 ? 0.8f : -0.8f, 0.1f, 12.0f + 7.0f * i},
                           {0.3f, 0.2f, 0.3f}, 5);
    });
    struct Expected {
        bool hit = false;
        RaycastHit ray;
    };
    Expected expected[4];
    d.each_step = [&] {
        for (int i = 0; i < 4; ++i) {
            WheelCollider& w = *d.car.wheels[i];
            const Transform& t = w.transform();
            expected[i].hit = d.p.world->raycast(
                t.transform_point(w.center), -t.up(), w.suspension_distance + w.radius,
                physics::kAllLayers, false, expected[i].ray, d.car.body);
        }
    };
    d.car.drive_torque = 300;
    d.car.top_speed = 6;
    d.car.throttle = 1;
    std::vector<const Collider*> stood_on;
    for (int step = 0; step < 600; ++step) {
        d.p.steps(1);
        for (int i = 0; i < 4; ++i) {
            WheelHit h;
            const bool grounded = d.car.wheels[i]->get_ground_hit(h);
            ASSERT_EQ(grounded, expected[i].hit) << "step " << step << " wheel " << i;
            if (!grounded) continue;
            ASSERT_EQ(h.collider, expected[i].ray.collider) << "step " << step << " wheel " << i;
            EXPECT_EQ(h.point, expected[i].ray.point) << "step " << step << " wheel " << i;
            if (std::find(stood_on.begin(), stood_on.end(), h.collider) == stood_on.end())
                stood_on.push_back(h.collider);
        }
    }
    EXPECT_GT(stood_on.size(), 30u) << "the wheels crossed many stones";
}
