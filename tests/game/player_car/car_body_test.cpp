// What a car shows and sounds like: the engine sound layers, the lamps' targets and the
// indicators' blink, the leaning body and its sprung joint, and the exhaust.

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/render/particle_system.h"
#include "game/player_car/Olvex_Chassis.h"
#include "game/player_car/Olvex_Exhaust.h"
#include "game/player_car/Olvex_Light.h"
#include "game/player_car/Olvex_LightEmission.h"
#include "game/player_car/Olvex_SuspensionArm.h"
#include "tests/game/player_car/car_fixture.h"

namespace {

using engine::Vec3;
using Type = Olvex_Light::LightType;
using Indicators = Olvex_CarControllerV3::IndicatorsOn;

// The lamps come back in the order the search finds them, and callers take front() as the sample
// lamp of its type. An empty result is possible, so a caller checks the size before it relies on
// one.
std::vector<Olvex_Light*> lights(engine::Node& car, Type type) {
    std::vector<Olvex_Light*> out;
    for (auto* l : car.get_components_in_children<Olvex_Light>(true))
        if (l->lightType == type) out.push_back(l);
    return out;
}

// Each row builds its own car, because the layers carry their volumes from one call to the next
// and a shared car would pass one row's sound on to the following row.
TEST(CarSounds, EngineLayersByEngineSpeedAndGas) {
    struct Row {
        const char* name;
        bool running;
        float rpm, gas, maxRPM;
        float on, off, idle, pitch;  // volumes and the shared pitch
    };
    // The pitches fit 0.75 + rpm / limit: 1750 of 7000 adds 0.25 and gives 1.0, 3500 adds 0.5 and
    // gives 1.25. At 1750 the idle layer holds 0.425 and the off layer the remaining 0.575; at
    // 3500 idle is silent and off stands at 0.85. The last row has a limit of 0, where a plain
    // division would give no number, and EXPECT_NEAR fails on NaN.
    const Row rows[] = {
        {"3500 rpm, no gas", true, 3500, 0, 7000, 0.05f, 0.85f, 0, 1.25f},
        {"3500 rpm, full gas", true, 3500, 1, 7000, 0.85f, 0.05f, 0, 1.25f},
        {"1750 rpm, no gas", true, 1750, 0, 7000, 0.05f, 0.575f, 0.425f, 1.0f},
        {"no engine limit typed, at rest", true, 0, 0, 0, 0.05f, 0.85f, 0, 0.75f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        test::CarFixture f;
        f.steps(1);
        Olvex_CarControllerV3& c = *f.ctl;
        // The state is written after the step, and no frame runs before the sound calls, so the
        // controller's own update cannot replace these values first.
        c.engineRunning = r.running;
        c.fuelInput = 1;
        c.engineRPM = r.rpm;
        c.gasInput = r.gas;
        c.maxEngineRPM = r.maxRPM;
        // Twice: the off layer reads the idle layer's volume of the call before.
        c.ApplyEngineSound(0);
        c.ApplyEngineSound(0);
        EXPECT_NEAR(c.engineSoundOn->volume(), r.on, 1e-4f);
        EXPECT_NEAR(c.engineSoundOff->volume(), r.off, 1e-4f);
        EXPECT_NEAR(c.engineSoundIdle->volume(), r.idle, 1e-4f);
        for (auto* l : {c.engineSoundOn.get(), c.engineSoundOff.get(), c.engineSoundIdle.get()}) {
            EXPECT_NEAR(l->pitch(), r.pitch, 1e-4f);
            EXPECT_TRUE(l->is_playing());
        }
    }
}

// The 60 frames are 1.2 s, by which time the engine must be running. After that a single sound
// call has to do the whole job: no frame runs between KillEngine() and the checks.
TEST(CarSounds, EngineOffFadesThePitchAndGoesSilent) {
    test::CarFixture f;
    f.steps(60);
    Olvex_CarControllerV3& c = *f.ctl;
    ASSERT_TRUE(c.engineRunning);
    c.KillEngine();
    c.ApplyEngineSound(0);
    for (auto* l : {c.engineSoundOn.get(), c.engineSoundOff.get(), c.engineSoundIdle.get()}) {
        EXPECT_LE(l->pitch(), 0.1f);
        EXPECT_FALSE(l->is_playing());
    }
}

// Target() is called directly, with no frame between a row's writes and its checks, so the rows
// test the chosen brightness apart from the easing towards it.
TEST(CarLights, TargetsByTheCarsState) {
    struct Row {
        const char* name;
        Type type;
        bool low, high;
        float brake;
        int direction;
        float target;
    };
    // The night rows are the ones with low beam on: the brake lamp then glows at 0.3, and braking
    // lifts it to 1, not to 1.3. With both beams on the high beam wins, so the head lamp wants 1
    // and not 0.6.
    const Row rows[] = {
        {"head, off", Type::HeadLight, false, false, 0, 1, 0},
        {"head, low beam", Type::HeadLight, true, false, 0, 1, 0.6f},
        {"head, high beam", Type::HeadLight, false, true, 0, 1, 1},
        {"head, both beams", Type::HeadLight, true, true, 0, 1, 1},
        {"brake, day, off", Type::BrakeLight, false, false, 0, 1, 0},
        {"brake, day, braking", Type::BrakeLight, false, false, 1, 1, 1},
        {"brake, night, off", Type::BrakeLight, true, false, 0, 1, 0.3f},
        {"brake, night, braking", Type::BrakeLight, true, false, 1, 1, 1},
        {"reverse, forward", Type::ReverseLight, false, false, 0, 1, 0},
        {"reverse, reversing", Type::ReverseLight, false, false, 0, -1, 1},
    };
    test::CarFixture f;
    f.steps(2);
    Olvex_CarControllerV3& c = *f.ctl;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // All rows share one car, so every row writes each of these fields again; a value left
        // from the row before would change the lamp's target.
        c.lowBeamHeadLightsOn = r.low;
        c.highBeamHeadLightsOn = r.high;
        c.brakeInput = r.brake;
        c.gasInput = 0;
        c.direction = r.direction;
        const auto ls = lights(*f.car, r.type);
        ASSERT_FALSE(ls.empty());
        for (auto* l : ls) EXPECT_NEAR(l->Target(), r.target, 1e-5f);
        // No frame has run since the row set its beams, so the reach, cone and tilt must come from
        // the Target() call above. High beam gives 200, 45 degrees and a level aim; low beam gives
        // 50, 90 degrees and a 10 degree tilt. An unlit lamp is left out, as its shape is not part
        // of the rule.
        if (r.type == Type::HeadLight && r.target > 0) {
            engine::Light& light = *ls.front()->_light;
            const bool high = r.high;
            EXPECT_EQ(light.range, high ? 200 : 50);
            EXPECT_EQ(light.spot_angle, high ? 45 : 90);
            EXPECT_NEAR(ls.front()->node().transform().local_euler_angles().x, high ? 0 : 10,
                        1e-3f);
        }
    }
    // The lamps ease to the target over frames, and their glass glows with them.
    c.lowBeamHeadLightsOn = true;
    c.highBeamHeadLightsOn = false;
    // 100 frames are 2 s, long enough for the eased intensity to come within 0.01 of the low
    // beam's 0.6.
    f.steps(100);
    Olvex_Light& head = *lights(*f.car, Type::HeadLight).front();
    EXPECT_NEAR(head._light->intensity, 0.6f, 0.01f);
    // The glow component sits on the lamp's parent node, so it is looked up there and not on the
    // node that holds the light.
    auto* glow = head.node().parent()->get_component<Olvex_LightEmission>();
    ASSERT_NE(glow, nullptr);
    EXPECT_NEAR(glow->lightRenderer->material(0)->emission_color.x, 0.6f, 0.01f);
    EXPECT_TRUE(glow->lightRenderer->material(0)->emission_enabled);
}

// A lit head lamp keeps its aim while nothing changes it: a lamp turned by something else, or
// a change of beam, is aimed again at the next frame.
TEST(CarLights, HeadLampAimFollowsItsBeamAndATurnFromOutside) {
    test::CarFixture f;
    Olvex_CarControllerV3& c = *f.ctl;
    c.lowBeamHeadLightsOn = true;
    f.steps(5);
    engine::Transform& lamp = lights(*f.car, Type::HeadLight).front()->node().transform();
    EXPECT_NEAR(lamp.local_euler_angles().x, 10, 1e-3f);

    // This clears the tilt about x and adds a turn about y. The next frame must put back only the
    // 10 degrees about x; writing all three angles would lose the 30.
    lamp.set_local_euler_angles({0, 30, 0});
    f.steps(1);
    EXPECT_NEAR(lamp.local_euler_angles().x, 10, 1e-3f);
    EXPECT_NEAR(lamp.local_euler_angles().y, 30, 1e-3f) << "its own turn about y stays";
    // Further frames with nothing changed show that the kept turn is not worn away by repeated
    // aiming.
    f.steps(3);
    EXPECT_NEAR(lamp.local_euler_angles().y, 30, 1e-3f);

    // Low beam stays on throughout, so high beam has to win over it here, and switching high beam
    // off must bring the low aim back by itself.
    c.highBeamHeadLightsOn = true;
    f.steps(1);
    EXPECT_NEAR(lamp.local_euler_angles().x, 0, 1e-3f);
    c.highBeamHeadLightsOn = false;
    f.steps(1);
    EXPECT_NEAR(lamp.local_euler_angles().x, 10, 1e-3f);
}

TEST(CarLights, IndicatorsBlinkOnceASecondOnTheirSide) {
    test::CarFixture f;
    f.steps(2);
    Olvex_CarControllerV3& c = *f.ctl;
    std::vector<Olvex_Light*> left, right;
    // The side is read from the last letter of the parent's name, and whatever does not end in L
    // counts as right. The two size checks below therefore catch a lamp sorted to the wrong side.
    for (auto* l : lights(*f.car, Type::Indicator))
        (l->node().parent()->name().back() == 'L' ? left : right).push_back(l);
    ASSERT_EQ(left.size(), 2u);
    ASSERT_EQ(right.size(), 2u);
    c.indicatorsOn = Indicators::Left;
    // Starting the clock at 0 puts the whole 3 s window in step with the blink, so the count below
    // does not depend on how long the car has been awake.
    c.indicatorTimer = 0;
    int blinks = 0;
    bool was_lit = false;
    for (int i = 0; i < 150; ++i) {  // 3 s
        f.steps(1);
        // The intensity is eased and not switched, so a blink is counted as one rise through 0.5.
        // Counting lit frames would count the same blink many times.
        const bool lit = left[0]->_light->intensity > 0.5f;
        if (lit && !was_lit) ++blinks;
        was_lit = lit;
        EXPECT_LT(right[0]->_light->intensity, 0.05f) << "the right side stays dark";
    }
    EXPECT_EQ(blinks, 3);
    EXPECT_LE(c.indicatorTimer, 1.0f);
    // Hazard lights blink both sides; switched off, they stop at once and the clock resets.
    c.indicatorsOn = Indicators::All;
    // The clock is set by hand to land in each half of the one second cycle: 0.2 is in the lit
    // half, 0.7 in the dark half.
    c.indicatorTimer = 0.2f;
    EXPECT_EQ(left[0]->Target(), 1);
    EXPECT_EQ(right[0]->Target(), 1);
    c.indicatorTimer = 0.7f;
    EXPECT_EQ(right[0]->Target(), 0);
    c.indicatorsOn = Indicators::Off;
    // The clock still stood at 0.7 and no frame runs here, so it is this Target() call that sets
    // it back to 0. The check of the timer must come after it.
    EXPECT_EQ(left[0]->Target(), 0);
    EXPECT_EQ(c.indicatorTimer, 0);
    ASSERT_TRUE(left[0]->indicatorSound);
    EXPECT_EQ(left[0]->indicatorSound.get(), right[0]->indicatorSound.get())
        << "the car's lamps share one tick";
}

TEST(CarBody, LeanIsEasedAndHeldWithinThreeDegrees) {
    test::CarFixture f;
    f.steps(1);
    auto* chassis = f.ctl->chassis->get_component<Olvex_Chassis>();
    ASSERT_NE(chassis, nullptr) << "the car gives its body the lean when it wakes";
    struct Row {
        const char* name;
        Vec3 rates;
        float forward;
        int steps;
        float vertical, horizontal;
    };
    // In the eased row a rate of 0.5 times 4 asks for a lean of 2, and one step covers a tenth of
    // the way, 0.2. By the same factor a rate of 5 asks for 20, which is why the first row ends at
    // the limit of 3.
    const Row rows[] = {
        {"hard pitch and yaw, held at 3", {5, 5, 0}, 10, 200, 3, 3},
        {"backwards, the yaw lean flips", {0, 5, 0}, -10, 200, 0, -3},
        {"one eased step", {0.5f, 0, 0}, 10, 1, 0.5f * 4 * 0.1f, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The lean builds up from call to call, so it is cleared before each row. The single step
        // row would otherwise start from the 3 degrees of an earlier one.
        chassis->verticalLean = chassis->horizontalLean = 0;
        // 200 steps of 0.02 s are 4 s, enough for the easing to settle within the tolerance.
        for (int i = 0; i < r.steps; ++i) chassis->Lean(r.rates, r.forward, 0.02f);
        EXPECT_NEAR(chassis->verticalLean, r.vertical, 1e-3f);
        EXPECT_NEAR(chassis->horizontalLean, r.horizontal, 1e-3f);
    }
    // At rest nothing turns the body.
    chassis->verticalLean = chassis->horizontalLean = 0;
    f.ctl->chassis->transform().set_local_euler_angles({0, 0, 0});
    chassis->Lean(Vec3(0), 0, 0.02f);
    // The comparison is exact: with no rates and no speed the rotation has to stay the identity,
    // without even a rounding error.
    EXPECT_EQ(f.ctl->chassis->transform().local_rotation(), engine::Quat(1, 0, 0, 0));
}

TEST(CarBody, JointModeHangsTheBodyOnItsSprungJoint) {
    // The setting is changed before the car is built, and the collider is added before the car
    // wakes, because the joint is set up and the colliders are moved on waking. Added later, the
    // box would stay on the body and the copy check below would fail.
    test::CarFixture f(
        1, {}, [] { Olvex_Settings::Load()->dontUseChassisJoint = false; },
        [](Olvex_CarControllerV3& c) {
            engine::Node& part = *c.chassis->find_child("Cab");
            part.add_component<engine::BoxCollider>(Vec3(1, 0.5f, 1.2f));
        });
    f.steps(2);
    auto* chassis = f.ctl->chassis->get_component<Olvex_Chassis>();
    ASSERT_NE(chassis, nullptr);
    engine::RigidBody* jb = chassis->JointBody();
    ASSERT_NE(jb, nullptr);
    // The joint's node stands between the car and the body: car, joint node, chassis. The joint
    // ties its own rigid body back to the car's.
    engine::Node& joint_node = jb->node();
    EXPECT_EQ(f.ctl->chassis->parent(), &joint_node);
    EXPECT_EQ(joint_node.parent(), f.car);
    auto* joint = joint_node.get_component<engine::ConfigurableJoint>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->connected_body.get(), f.body);
    EXPECT_FALSE(joint->auto_configure_connected_anchor);
    EXPECT_TRUE(f.ctl->chassis->get_components_in_children<engine::Collider>(true).empty())
        << "the body's colliders are left on the car";
    // Every child of the car is looked at, not just the first one named Colliders, so a second
    // copy of the box would raise the count to 2.
    int copies = 0;
    for (int i = 0; i < f.car->child_count(); ++i)
        if (engine::Node* n = f.car->child(i); n->name() == "Colliders" && n->find_child("Cab"))
            copies += n->find_child("Cab")->get_component<engine::BoxCollider>() ? 1 : 0;
    EXPECT_EQ(copies, 1);
    // The car still stands and drives.
    f.seconds(4, 1);
    EXPECT_GT(f.ctl->speed, 20);
    EXPECT_LT(std::abs(f.car->transform().position().y), 1.0f);
}

TEST(CarBody, ExhaustGoesDarkWithTheEngine) {
    test::CarFixture f;
    f.steps(60);
    auto* exhaust = f.car->get_component_in_children<Olvex_Exhaust>();
    ASSERT_NE(exhaust, nullptr);
    ASSERT_TRUE(f.ctl->engineRunning);
    EXPECT_TRUE(exhaust->particle->emission_enabled);
    f.ctl->KillEngine();
    f.steps(1);
    EXPECT_FALSE(exhaust->particle->emission_enabled);
    f.ctl->StartEngine();
    // A started engine needs time before it runs, so the exhaust gets 1.2 s to come back, while a
    // killed engine has to darken it within one frame.
    f.steps(60);
    EXPECT_TRUE(exhaust->particle->emission_enabled) << "running, it shows as typed again";
}

}  // namespace

namespace {

// The label is built from the fields at the moment TelemetryLines() is called, so the rows write
// them and read the line with no frame in between.
TEST(CarTelemetry, GearLabelAndOrder) {
    test::CarFixture f;
    f.steps(2);
    Olvex_CarControllerV3& c = *f.ctl;
    auto gear_line = [&] {
        for (const std::string& l : c.TelemetryLines())
            if (l.rfind("Gear No : ", 0) == 0) return l;
        // A missing gear line gives an empty string, which fails the comparison with a readable
        // message. The type is spelled out because both returns of the lambda must have the same
        // one.
        return std::string();
    };
    struct Row {
        bool ngear;
        int direction, gear;
        const char* line;
    };
    // Neutral wins over the direction, as the last row shows, and reverse wins over the gear.
    // Forward gears count from 0 but show from 1, so gear 2 reads 3.
    for (const Row& r : {Row{true, 1, 3, "Gear No : N"}, Row{false, -1, 0, "Gear No : R"},
                         Row{false, 1, 2, "Gear No : 3"}, Row{true, -1, 0, "Gear No : N"}}) {
        c.NGear = r.ngear;
        c.direction = r.direction;
        c.currentGear = r.gear;
        EXPECT_EQ(gear_line(), r.line);
    }
    const auto lines = c.TelemetryLines();
    // The count is asserted first, since the fixed positions below would read past the end of a
    // shorter list.
    ASSERT_EQ(lines.size(), 43u);
    EXPECT_EQ(lines.front().rfind("Engine RPM : ", 0), 0u);
    EXPECT_EQ(lines[6].rfind("Speed (KM/H)", 0), 0u);
    EXPECT_EQ(lines[28].rfind("ABS: True. Current State: ", 0), 0u);
    EXPECT_EQ(lines.back().rfind("Rear Right Wheel Forward Grip : ", 0), 0u);
}

}  // namespace

namespace {

TEST(CarBody, SuspensionArmsSwingWithTheirWheels) {
    test::CarFixture f;
    f.steps(50);
    auto arms = f.car->get_components_in_children<Olvex_SuspensionArm>();
    ASSERT_EQ(arms.size(), 4u);
    Olvex_SuspensionArm& arm = *arms.front();
    // Angle() works from these fields on each call, so setting them after the car has settled is
    // enough. With a factor of 150, a wheel that drops by 0.02 turns the arm by 3 degrees, and the
    // two limits used after the lift match each other in that way.
    arm.offsetAngle = 30;
    arm.angleFactor = 150;
    const float at_rest = arm.Angle();
    const float rest_height = arm.SuspensionHeight();
    EXPECT_NEAR(at_rest, (arm.SuspensionHeight() - arm.totalSuspensionDistance) * 150 - 30, 1e-4f);
    // Lifted off the ground, the wheel drops to the end of its travel and the arm swings.
    f.place({0, 1.5f, 0});
    // Three frames are only 0.06 s, so the car is still in the air when the arm is read.
    f.steps(3);
    EXPECT_LT(arm.SuspensionHeight(), rest_height - 0.02f);
    EXPECT_LT(arm.Angle(), at_rest - 3);
    const engine::Quat expected =
        engine::math::euler(arm.orgRot) * engine::math::angle_axis(arm.Angle(), Vec3(0, 0, 1));
    // A quaternion and its negative are the same turn, so the sign of the dot product is dropped;
    // a size of 1 means the two rotations agree.
    EXPECT_NEAR(std::abs(glm::dot(arm.node().transform().local_rotation(), expected)), 1, 1e-3f);
}

}  // namespace
