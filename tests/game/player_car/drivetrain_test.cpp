#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/player_car/car_fixture.h"

using test::CarFixture;

TEST(GearTables, BuiltFromTopSpeedAndGearCount) {
    struct Case {
        float maxspeed;
        int gears;
        std::vector<float> tops, ups;
    };
    const Case cases[] = {
        {220,
         6,
         {40.33f, 80.67f, 121.0f, 161.33f, 201.67f, 242.0f},
         {31.17f, 62.33f, 93.5f, 124.67f, 155.83f}},
        {160, 5, {35.2f, 70.4f, 105.6f, 140.8f, 176.0f}, {27.2f, 54.4f, 81.6f, 108.8f}},
        {100, 1, {110.0f}, {}},
    };
    CarFixture f;
    for (const Case& c : cases) {
        f.ctl->maxspeed = c.maxspeed;
        f.ctl->totalGears = c.gears;
        f.ctl->TorqueCurve();
        ASSERT_EQ(f.ctl->maxSpeedForGear.size(), c.tops.size());
        ASSERT_EQ(f.ctl->targetSpeedForGear.size(), c.ups.size());
        for (std::size_t i = 0; i < c.tops.size(); ++i)
            EXPECT_NEAR(f.ctl->maxSpeedForGear[i], c.tops[i], 0.01f) << c.maxspeed << " gear " << i;
        for (std::size_t i = 0; i < c.ups.size(); ++i)
            EXPECT_NEAR(f.ctl->targetSpeedForGear[i], c.ups[i], 0.01f) << c.maxspeed << " up " << i;
        EXPECT_EQ(f.ctl->engineTorqueCurve.size(), c.tops.size());
    }
    // First gear pulls hardest just above standstill and fades to nothing at its top speed.
    const engine::Curve& first = f.ctl->engineTorqueCurve[0];
    EXPECT_NEAR(first.evaluate(0), 2, 1e-4);
    EXPECT_NEAR(first.evaluate(22), 2.5f, 1e-4);
    EXPECT_NEAR(first.evaluate(110), 0, 1e-4);
    EXPECT_NEAR(f.ctl->TargetSpeedForGear(0), 85, 1e-3) << "one gear: the formula's up-shift speed";
}

TEST(GearTables, AWriteOfTopSpeedRebuildsAtTheNextStepAndDropsToFirstGear) {
    CarFixture f;
    f.steps(5);
    f.ctl->currentGear = 4;
    f.ctl->maxspeed = 300;
    EXPECT_EQ(f.ctl->currentGear, 4);
    f.steps(1);
    EXPECT_EQ(f.ctl->currentGear, 0);
    EXPECT_EQ(f.ctl->orgMaxSpeed, 300);
    EXPECT_NEAR(f.ctl->maxSpeedForGear.back(), 330, 0.01f);
}

// The tables are refilled only when what they are built from changes: each of those values
// must still reach them at the next step.
TEST(GearTables, FollowThresholdGearCountAndTheirSourceAtTheNextStep) {
    CarFixture f;
    f.steps(3);
    const float top = f.ctl->maxSpeedForGear.back();
    f.ctl->gearShiftingThreshold = 0.5f;
    f.steps(1);
    EXPECT_NEAR(f.ctl->targetSpeedForGear[0], f.ctl->TargetSpeedForGear(0), 1e-4);
    EXPECT_NEAR(f.ctl->targetSpeedForGear[0], f.ctl->maxspeed * 0.5f / f.ctl->totalGears, 1e-3);
    EXPECT_EQ(f.ctl->maxSpeedForGear.back(), top) << "the top speeds do not hang on the threshold";

    f.ctl->totalGears = 3;
    f.steps(1);
    ASSERT_EQ(f.ctl->maxSpeedForGear.size(), 3u);
    ASSERT_EQ(f.ctl->targetSpeedForGear.size(), 2u);
    EXPECT_NEAR(f.ctl->maxSpeedForGear[0], f.ctl->maxspeed * 1.1f / 3, 1e-3);
    EXPECT_NEAR(f.ctl->targetSpeedForGear[1], f.ctl->maxspeed * 0.5f * 2 / 3, 1e-3);

    // Hand-set up-shift speeds stay as set; generated again, they follow the formula.
    f.ctl->autoGenerateTargetSpeedsForChangingGear = false;
    f.ctl->targetSpeedForGear = {10, 20};
    f.steps(1);
    EXPECT_EQ(f.ctl->targetSpeedForGear, (std::vector<float>{10, 20}));
    EXPECT_EQ(f.ctl->TargetSpeedForGear(1), 20);
    f.ctl->autoGenerateTargetSpeedsForChangingGear = true;
    f.steps(1);
    EXPECT_NEAR(f.ctl->targetSpeedForGear[1], f.ctl->maxspeed * 0.5f * 2 / 3, 1e-3);
}

TEST(GearTables, BrokenGearCountsAndZeroTopSpeedStaySafe) {
    CarFixture f;
    f.h.expect_error("You are trying to set your vehicle gear to 0 or below!");
    f.ctl->totalGears = 0;
    f.steps(2);
    EXPECT_EQ(f.ctl->totalGears, 1);
    EXPECT_EQ(f.ctl->maxSpeedForGear.size(), 1u);
    EXPECT_TRUE(f.ctl->targetSpeedForGear.empty());

    // A top speed or shift threshold of 0 must not poison the engine speed with NaN.
    f.ctl->totalGears = 6;
    f.ctl->maxspeed = 0;
    f.ctl->gearShiftingThreshold = 0;
    f.seconds(2, 1);
    EXPECT_TRUE(std::isfinite(f.ctl->engineRPM));
    EXPECT_TRUE(std::isfinite(f.ctl->rawEngineRPM));
    EXPECT_TRUE(std::isfinite(f.ctl->clutchInput));
    for (auto& w : {&f.rl(), &f.rr()}) EXPECT_TRUE(std::isfinite(w->wheelCollider().motor_torque));

    // A zero idle speed is the formula's limit too: no idle at all, where a ratio of 0 used to
    // hold the engine at full idle (7700 rpm, the limiter cutting in).
    struct Idle {
        float minEngineRPM, low, high;
    };
    f.ctl->maxspeed = 220;
    f.ctl->gearShiftingThreshold = 0.85f;
    for (const Idle& k : {Idle{1000, 700, 1000}, Idle{0, 0, 50}}) {
        f.ctl->minEngineRPM = k.minEngineRPM;
        f.place({0, 0.05f, 0});
        f.seconds(3);
        EXPECT_GE(f.ctl->engineRPM, k.low) << "idle speed " << k.minEngineRPM;
        EXPECT_LE(f.ctl->engineRPM, k.high) << "idle speed " << k.minEngineRPM;
        EXPECT_FALSE(f.ctl->cutGas) << "idle speed " << k.minEngineRPM;
    }
}

TEST(Accessors, AutomaticReverseSwapsThePedals) {
    CarFixture f;
    auto& c = *f.ctl;
    c.fuelInput = 1;
    c.gasInput = 0.7f;
    c.brakeInput = 0.3f;
    c.direction = 1;
    EXPECT_FLOAT_EQ(c._gasInput(), 0.7f);
    EXPECT_FLOAT_EQ(c._brakeInput(), 0.3f);
    c.direction = -1;
    EXPECT_FLOAT_EQ(c._gasInput(), 0.3f) << "the brake pedal drives backwards";
    EXPECT_FLOAT_EQ(c._brakeInput(), 0.7f) << "the gas pedal brakes";
    c.changingGear = true;
    EXPECT_EQ(c._gasInput(), 0);
    c.changingGear = false;
    c.fuelInput = 0.25f;
    EXPECT_EQ(c._gasInput(), 0);
    c.fuelInput = 1;
    f.settings().useAutomaticGear = false;
    EXPECT_FLOAT_EQ(c._gasInput(), 0.7f) << "a manual gearbox keeps its pedals";
    f.settings().useAutomaticGear = true;
}

TEST(Gearbox, ReverseEngagesOnlyAfterTheShiftDelayHeldByAPause) {
    CarFixture f;
    auto& c = *f.ctl;
    f.seconds(2.5f);  // the engine runs
    ASSERT_TRUE(c.engineRunning);
    f.steps(1, 0, 1);
    EXPECT_TRUE(c.changingGear);
    EXPECT_EQ(c.direction, 1);
    engine::Time::set_time_scale(0);
    f.h.seconds(2);
    EXPECT_EQ(c.direction, 1) << "a pause holds the change";
    engine::Time::set_time_scale(1);
    f.steps(16, 0, 1);  // 0.32 s of the 0.35
    EXPECT_EQ(c.direction, 1);
    f.steps(3, 0, 1);
    EXPECT_EQ(c.direction, -1);
    EXPECT_EQ(c.currentGear, 0);
    f.seconds(2, 0, 1);
    EXPECT_LT(f.body->local_velocity().z, -1) << "the brake pedal drives it backwards";
    // Let go of the brake and press gas, which brakes while reversing: once it rolls back
    // slower than 1 m/s the box goes to first gear forward.
    f.seconds(3, 1, 0);
    EXPECT_EQ(c.direction, 1);
}

TEST(RevLimiter, CutsAtFivePercentOverAndResumesBelowTheLimit) {
    CarFixture f;
    auto& c = *f.ctl;
    struct Case {
        float rpm;
        bool cut;
    };
    const Case cases[] = {{7000, false}, {7349, false}, {7350, true}, {7100, true},
                          {7000, true},  {6999, false}, {7200, false}};
    for (const Case& k : cases) {
        c.engineRPM = k.rpm;
        c.RevLimiter();
        EXPECT_EQ(c.cutGas, k.cut) << k.rpm;
    }
}

TEST(MotorTorque, NoneAboveTheTopSpeed) {
    CarFixture f;
    f.seconds(2.5f, 1);
    f.ctl->maxspeed = 60;  // rebuilt next step
    f.seconds(8, 1);
    EXPECT_LT(f.ctl->speed, 66);
    // Pushed above the top speed, the driven wheels let go and the car only coasts.
    f.body->set_velocity({0, 0, 80 / 3.6f});
    f.steps(1, 1);
    EXPECT_GT(f.ctl->speed, 60);
    EXPECT_EQ(f.rl().wheelCollider().motor_torque, 0);
    EXPECT_EQ(f.rr().wheelCollider().motor_torque, 0);
    EXPECT_EQ(f.fl().wheelCollider().motor_torque, 0) << "the fronts of a rear-driven car";

    // A driven wheel whose share is 0 still applies it (no stale torque is left behind).
    f.ctl->maxspeed = 200;
    f.place({0, 0.05f, 0});
    f.seconds(1, 1);
    ASSERT_GT(f.rl().wheelCollider().motor_torque, 0);
    f.ctl->engineTorque = 0;
    f.steps(1, 1);
    EXPECT_EQ(f.rl().wheelCollider().motor_torque, 0);
}

TEST(Engine, KillOrStartEngineTogglesThroughTheStartRoutine) {
    CarFixture f;
    f.seconds(2.5f);
    ASSERT_TRUE(f.ctl->engineRunning);
    f.ctl->KillOrStartEngine();
    EXPECT_FALSE(f.ctl->engineRunning);
    EXPECT_EQ(f.ctl->fuelInput, 0);
    f.ctl->KillOrStartEngine();
    f.seconds(0.9f);
    EXPECT_FALSE(f.ctl->engineRunning);
    f.seconds(0.2f);
    EXPECT_TRUE(f.ctl->engineRunning);
    EXPECT_EQ(f.ctl->fuelInput, 1);
}

namespace {

// Drives NOS by hand: the car's NOS step with the inputs it reads.
struct Nos {
    CarFixture f;
    Olvex_CarControllerV3& c = *f.ctl;
    void step(float boost, float gas) {
        c.boostInput = boost;
        c.gasInput = gas;
        c.NOS();
    }
};

}  // namespace

TEST(NOS, NothingInTheFirstFiveSeconds) {
    CarFixture f;
    ButtonsCode::isFirstBoost = true;
    f.seconds(4.9f, 1);
    EXPECT_FALSE(f.ctl->boostcheck);
    EXPECT_EQ(f.ctl->NoS, 100);
    f.seconds(0.3f, 1);
    EXPECT_TRUE(f.ctl->boostcheck) << "the launch boost burns once the car is 5 s old";
    ButtonsCode::isFirstBoost = false;
}

TEST(NOS, BurnConditionMultipliersAndRefill) {
    Nos n;
    auto& c = n.c;
    const float speed = c.maxspeed, torque = c.engineTorque;
    c.NoS = 5;
    n.step(2.5f, 1);
    EXPECT_FALSE(c.boostcheck) << "NoS 5 does not burn";
    c.NoS = 6;
    n.step(2.5f, 0.8f);
    EXPECT_TRUE(c.boostcheck);
    EXPECT_TRUE(Olvex_CarControllerV3::isBoost);
    EXPECT_FLOAT_EQ(c.maxspeed, speed * 2.25f);
    EXPECT_FLOAT_EQ(c.engineTorque, torque / 3.5f);
    n.step(2.5f, 0.8f);
    EXPECT_FLOAT_EQ(c.maxspeed, speed * 2.25f) << "applied once per burn";
    EXPECT_FLOAT_EQ(c.gasInput, 1) << "a burn holds full gas";
    EXPECT_LT(c.NoS, 6);
    n.step(1, 1);
    EXPECT_FALSE(c.boostcheck);
    EXPECT_NEAR(c.maxspeed, speed, 1e-3);
    EXPECT_NEAR(c.engineTorque, torque, 1e-3);

    // The launch flag burns whatever the pedals and the tank say, into the negative.
    c.NoS = 0;
    ButtonsCode::isFirstBoost = true;
    for (int i = 0; i < 10; ++i) n.step(1, 0);
    EXPECT_LT(c.NoS, 0);
    ButtonsCode::isFirstBoost = false;
    // Refill only after more than 25 s without a burn.
    for (int i = 0; i < 1250; ++i) n.step(1, 0);
    EXPECT_LT(c.NoS, 0) << "not yet: 25 s exactly";
    for (int i = 0; i < 40; ++i) n.step(1, 0);
    EXPECT_GE(c.NoS, 100);
}

TEST(CarSetUp, MissingLinksSwitchTheCarOffWithOneLine) {
    test::Harness h;
    int lines = 0;
    const int sink = engine::log::add_sink([&](engine::LogLevel, std::string_view t) {
        if (t.find("has no COM marker") != std::string_view::npos) ++lines;
    });
    h.load_scene("Broken", [] {
        engine::Node& car = engine::create_node("Broken");
        car.add_component<engine::RigidBody>();
        car.add_component<Olvex_CarControllerV3>();
    });
    h.frames(5);
    engine::log::remove_sink(sink);
    auto* c = engine::find("Broken")->get_component<Olvex_CarControllerV3>();
    EXPECT_FALSE(c->enabled());
    EXPECT_EQ(lines, 1);
}
