/*
 * Checks the car's steering, braking and slide handling against numbers worked out by hand. Most
 * tests write the controller's fields directly and call one method, so that a single formula is
 * measured; others run whole steps with gas, brake and handbrake inputs and read what reaches the
 * wheel colliders. Wheels take their commands from the shared controller, so a value set on it
 * acts on whichever wheel is updated next.
 */
#include <gtest/gtest.h>

#include "game/player_car/DriftManager.h"
#include "tests/game/player_car/car_fixture.h"

using test::CarFixture;

TEST(SteeringLock, FallsWithSpeedFromFortyToFifteen) {
    CarFixture f;
    struct Case {
        float speed, lock;
        // Rows that give only two values use 100 here. The lock then falls in a straight line, 40
        // - 25 * 50 / 100 = 27.5 at 50 km/h, and stays at 15 beyond 100.
        float at = 100;  // highspeedsteerAngleAtspeed
    };
    // A lock speed of 0 gives the formula's limit: the high-speed lock as soon as the car moves.
    for (const Case& c : {Case{0, 40}, Case{50, 27.5f}, Case{100, 15}, Case{200, 15},
                          Case{0, 40, 0}, Case{0.5f, 15, 0}, Case{200, 15, 0}}) {
        f.ctl->highspeedsteerAngleAtspeed = c.at;
        f.ctl->speed = c.speed;
        f.ctl->SteeringLock();
        EXPECT_NEAR(f.ctl->steerAngle, c.lock, 1e-4) << c.speed << " km/h, lock speed " << c.at;
    }
}

TEST(Steering, CounterSteersIntoASlideOnlyAboveFirstGear) {
    CarFixture f;
    auto& c = *f.ctl;
    // In first gear only the input counts, 30 * 0.5 = 15. In a higher gear the drift angle is
    // added, 30 * (0.5 + 0.2) = 21. An input of 2 would give 66 and is held at the lock of 30.
    c.steerAngle = 30;
    c._steerInput = 0.5f;
    c.driftAngle = 0.2f;
    c.currentGear = 0;
    f.fl().ApplySteering();
    EXPECT_NEAR(f.fl().wheelCollider().steer_angle, 15, 1e-4);
    c.currentGear = 2;
    f.fl().ApplySteering();
    EXPECT_NEAR(f.fl().wheelCollider().steer_angle, 21, 1e-4);
    c._steerInput = 2;
    f.fl().ApplySteering();
    EXPECT_NEAR(f.fl().wheelCollider().steer_angle, 30, 1e-4) << "never past the lock";
}

TEST(Brakes, HandbrakeRearsFrontsKeepTheirCommandAndEspReplaces) {
    CarFixture f;
    auto& c = *f.ctl;
    f.seconds(2.5f);
    // ESP is off here because it would replace the pedal's command on the rear wheels.
    c.ESP = false;
    f.steps(1, 0, 0.4f);  // the pedal: fronts get 800, rears half
    EXPECT_FLOAT_EQ(f.fl().wheelCollider().brake_torque, 800);
    EXPECT_FLOAT_EQ(f.rl().wheelCollider().brake_torque, 400);
    // The pedal is back at 0 in this step; the handbrake at 0.5 puts 1500 on each rear wheel.
    f.steps(1, 0, 0, 0, 0.5f);
    EXPECT_FLOAT_EQ(f.rl().wheelCollider().brake_torque, 1500);
    EXPECT_FLOAT_EQ(f.rr().wheelCollider().brake_torque, 1500);
    EXPECT_FLOAT_EQ(f.fl().wheelCollider().brake_torque, 800) << "the fronts keep their last one";

    // ESP brakes one rear wheel against understeer, replacing the pedal's command.
    c.ESP = true;
    // The slip state is set by hand and single wheels are updated, without a whole step. The right
    // rear gets 2000 * 0.25 * 0.4 = 200, and the left rear drops from the handbrake's 1500 to 0.
    c.underSteering = true;
    c.overSteering = false;
    c.frontSlip = 0.4f;
    c.handbrakeInput = 0;
    c.brakeInput = 0;
    f.rr().on_frame();
    EXPECT_FLOAT_EQ(f.rr().wheelCollider().brake_torque, 2000 * 0.25f * 0.4f);
    f.rl().on_frame();
    EXPECT_FLOAT_EQ(f.rl().wheelCollider().brake_torque, 0);
}

TEST(Brakes, AntiLockReleasesASlippingWheelButNeverUnderTheHandbrake) {
    CarFixture f;
    auto& c = *f.ctl;
    struct Case {
        float slip, handbrake, brake;
        float out;
        bool act;
    };
    // The brake is released from a slip of 0.35 in either direction, the limit itself included.
    // Any handbrake prevents that, and with no brake applied there is nothing to release, so the
    // flag stays off.
    const Case cases[] = {
        {-0.34f, 0, 2000, 2000, false},   {-0.35f, 0, 2000, 0, true}, {0.6f, 0, 2000, 0, true},
        {-0.9f, 0.2f, 2000, 2000, false}, {-0.5f, 0, 0, 0, false},
    };
    for (const Case& k : cases) {
        c.handbrakeInput = k.handbrake;
        // Cleared for each row, so that a release in one row cannot pass for one in the next.
        c.ABSAct = false;
        EXPECT_FLOAT_EQ(f.fl().AntiLockBrake(k.brake, k.slip), k.out) << k.slip;
        EXPECT_EQ(c.ABSAct, k.act) << k.slip;
    }
    // On the road: brakes strong enough to lock the wheels are let go as the tyres slip.
    c.handbrakeInput = 0;
    c.brakeTorque = 8000;
    f.seconds(2.5f);
    f.seconds(6, 1);
    bool released = false;
    // The flag is read after each step and the loop ends at the first release, so even one lasting
    // a single step is caught.
    for (int i = 0; i < 200 && !released; ++i) {
        f.steps(1, 0, 1);
        released = c.ABSAct;
    }
    EXPECT_TRUE(released) << "a hard stop from speed slips past the threshold";
}

TEST(DriftDetection, StartsAboveAQuarterAndTheAngleLagsAStep) {
    CarFixture f;
    auto& c = *f.ctl;
    auto& manager = engine::create_node("Drift").add_component<DriftManager>();
    c.manager = &manager;
    // The calls below form a sequence: each angle depends on the flag left by the call before.
    // After 0.5 has set the flag, -0.4 gives -0.4 * 0.375 = -0.15, keeping the sign of the slip.
    c.speed = 50;
    c.DriftDetect(0.25f);
    EXPECT_FALSE(c.driftingNow) << "exactly 0.25 is not a drift";
    EXPECT_FALSE(manager.isDrifting);
    c.DriftDetect(0.5f);
    EXPECT_TRUE(c.driftingNow);
    EXPECT_EQ(c.driftAngle, 0) << "the angle uses the previous step's flag";
    EXPECT_TRUE(manager.isDrifting);
    c.DriftDetect(-0.4f);
    EXPECT_FLOAT_EQ(c.driftAngle, -0.4f * 0.375f);
    c.DriftDetect(0.1f);
    EXPECT_FALSE(c.driftingNow);
    c.speed = 0.5f;
    c.DriftDetect(0.6f);
    EXPECT_EQ(c.driftAngle, 0) << "no angle at a crawl";
}

TEST(SteeringAid, FirstStepMakesItsMarkersAndAnAirborneWheelSkipsIt) {
    CarFixture f;
    auto& c = *f.ctl;
    f.steps(1);
    // These must be assertions, as the markers are dereferenced right after.
    ASSERT_TRUE(c.steeringDirection);
    ASSERT_TRUE(c.velocityDirection);
    EXPECT_EQ(c.steeringDirection->name(), "Steering Direction");
    EXPECT_NEAR(c.velocityDirection->transform().local_position().x, -1, 1e-5);

    // Up in the air the aid leaves the body alone.
    f.place({0, 20, 0});
    // Two steps let the wheels notice that there is no ground beneath them before the aid is
    // called by hand.
    f.steps(2);
    f.body->set_angular_velocity({0, 2, 0});
    f.body->set_velocity({0, 0, 10});
    // Matching the stored yaw to the present one leaves no turn between steps for the aid to see.
    c.oldRotation = c.transform().euler_angles().y;
    // No step runs between this reading and the comparison, so gravity cannot change the velocity
    // and exact equality can be asked for.
    const engine::Vec3 before = f.body->velocity();
    c.SteerHelper();
    EXPECT_EQ(f.body->velocity(), before);
}
