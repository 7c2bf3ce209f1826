// The computer driver's rules: brake zones, obstacle rays, stuck handling, the rubber band and
// its guards, each on real cars driven through their input fields.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "game/player_car/AISensor.h"
#include "game/player_car/Olvex_AIBrakeZone.h"
#include "tests/game/player_car/ai_driver_fixture.h"

namespace {

using AI = Olvex_AICarController;
using engine::Vec3;

// ---- formulas ------------------------------------------------------------------------------

TEST(AIDriver, BrakeAndGasFormulas) {
    struct Case {
        const char* what;
        float speed, cap;
        bool shifting;
        float brake, gas;
    };
    // In a zone the gas is 1 - speed / cap and the brake is speed / cap - 1, both held between 0
    // and 1. At 75 with a cap of 50 the brake is 0.5 and the gas 0. A cap of 0 or less must skip
    // the division, since 0 / 0 at rest would give NaN.
    const Case zone[] = {
        {"cap 750 at 100", 100, 750, false, 0, 1 - 100.0f / 750},
        {"cap 50 at 75", 75, 50, false, 0.5f, 0},
        {"cap 50 at 25", 25, 50, false, 0, 0.5f},
        {"cap 0: full brake, no gas", 100, 0, false, 1, 0},
        {"cap 0 at rest", 0, 0, false, 1, 0},
        {"a negative cap", 40, -5, false, 1, 0},
        {"shifting in a zone", 10, 100, true, 0, 0},
    };
    for (const Case& k : zone) {
        SCOPED_TRACE(k.what);
        const float b = AI::BrakeZoneBrake(k.speed, k.cap);
        const float g = AI::BrakeZoneGas(k.speed, k.cap, k.shifting);
        EXPECT_FALSE(std::isnan(b) || std::isnan(g));
        EXPECT_NEAR(b, k.brake, 1e-5);
        EXPECT_NEAR(g, k.gas, 1e-5);
    }
    // Open road: the brake follows the steer from 25 km/h; the rays lift the gas, the
    // navigator lowers it, never below 0.75.
    EXPECT_FLOAT_EQ(AI::OpenRoadBrake(24.9f, 1), 0);
    // The brake is 0.85 times the size of the steer, which is held to 1 at most: 0.5 gives 0.425,
    // and -30 gives the full 0.85.
    EXPECT_FLOAT_EQ(AI::OpenRoadBrake(25, 0.5f), 0.425f);
    EXPECT_FLOAT_EQ(AI::OpenRoadBrake(80, -30), 0.85f);
    // The same navigator input of 1 costs nothing at 9 km/h but takes off 0.1 at 50. An input of 5
    // stops at the floor of 0.75, and shifting overrides that floor with no gas at all.
    EXPECT_FLOAT_EQ(AI::OpenRoadGas(9, 0, 1, false), 1);
    EXPECT_FLOAT_EQ(AI::OpenRoadGas(50, 0, 1, false), 0.9f);
    EXPECT_FLOAT_EQ(AI::OpenRoadGas(50, 0, 5, false), 0.75f);
    EXPECT_FLOAT_EQ(AI::OpenRoadGas(50, -0.5f, 0, false), 1);
    EXPECT_FLOAT_EQ(AI::OpenRoadGas(50, 0, 0, true), 0);
}

TEST(AIDriver, BrakeZoneTriggerSetsAndClearsTheCap) {
    test::AIFixture f(1, [] {
        engine::Node& zone = engine::create_node("Brake Zone");
        // The box is 30 m long around z 60, so it spans 45 to 75. The car's nose is about 2 m
        // ahead of its position, so entry comes near z 43 and the exit when the tail has passed
        // 75, at about 77.
        zone.transform().set_position({0, 0, 60});
        zone.add_component<engine::BoxCollider>(Vec3(20, 4, 30), Vec3(0, 2, 0)).set_trigger(true);
        zone.add_component<Olvex_AIBrakeZone>();  // 750 km/h
    });
    AI& d = f.driver();
    bool entered = false;
    // Steps one at a time, for up to 30 seconds, so the position read below is the one at the
    // moment of entry.
    for (int i = 0; i < 50 * 30 && !entered; ++i) {
        f.steps(1);
        entered = d.inBrakeZone;
    }
    ASSERT_TRUE(entered);
    EXPECT_FLOAT_EQ(d.maximumSpeedInBrakeZone, 750);
    const float z = f.cars[0]->transform().position().z;
    EXPECT_GT(z, 40);
    EXPECT_LT(z, 50);
    f.steps(2);
    // Well below the cap: no brake, the gas eased by the speed.
    EXPECT_FLOAT_EQ(d.brakeInput, 0);
    // The speed is read after the step that used it to set the gas, hence the loose tolerance.
    EXPECT_NEAR(d.gasInput, 1 - f.car().speed / 750, 0.02f);
    for (int i = 0; i < 50 * 10 && d.inBrakeZone; ++i) f.steps(1);
    EXPECT_FALSE(d.inBrakeZone);
    EXPECT_FLOAT_EQ(d.maximumSpeedInBrakeZone, 0);
    EXPECT_GT(f.cars[0]->transform().position().z, 75);
}

TEST(AIDriver, SpeedLimitEasesTheGasOffNearTheTopSpeed) {
    test::AIFixture f;
    AI& d = f.driver();
    d.limitSpeed = true;
    d.maximumSpeed = 40;
    float top = 0;
    for (int i = 0; i < 50 * 15; ++i) {
        f.steps(1);
        top = std::max(top, f.car().speed);
    }
    // The car must come close to its limit of 40 and may run slightly over it, because the gas
    // fades out and no hard stop is applied.
    EXPECT_GT(top, 35);
    EXPECT_LT(top, 42);
    d.maximumSpeed = 0;  // the limit of the easing: no gas at all
    f.steps(1);
    EXPECT_FLOAT_EQ(f.car().gasInput, 0);
}

TEST(AIDriver, TheNavigatorRidesAtTheFrontWheelsAndPlansToTheWaypoint) {
    test::AIFixture f(1, [] {
        auto& surface = engine::create_node("Navigation").add_component<engine::NavMeshSurface>();
        surface.settings.agent_radius = 1;
        surface.settings.agent_height = 1;
        surface.settings.cell_size = 3;
        surface.use_area = true;
        // The mesh covers just the ground around the start, while the waypoints begin at z 300.
        // The navigator must still take the waypoint as its destination and find a path towards
        // it.
        surface.area.center = {0, 0, 40};
        surface.area.extents = {20, 10, 60};
    });
    f.steps(20);
    AI& d = f.driver();
    engine::NavMeshAgent& nav = *d.navigator;
    EXPECT_EQ(d.navigatorObject->name(), "Navigator");
    EXPECT_FLOAT_EQ(nav.radius, 1);
    EXPECT_FLOAT_EQ(nav.angular_speed, 1000);
    // Brought into the car's own space to compare with the navigator's local position. Only z has
    // to match the wheel; x must be 0, midway between the two sides.
    const Vec3 wheel = f.cars[0]->transform().inverse_transform_point(
        f.car().FrontLeftWheelTransform->transform().position());
    const Vec3 at = d.navigatorObject->transform().local_position();
    EXPECT_NEAR(at.x, 0, 0.05f);
    EXPECT_NEAR(at.z, wheel.z, 0.05f);
    ASSERT_TRUE(nav.is_on_nav_mesh());
    const Vec3 wp = f.course->at(d.currentWaypoint)->transform().position();
    EXPECT_NEAR(nav.destination().x, wp.x, 0.01f);
    EXPECT_NEAR(nav.destination().z, wp.z, 0.01f);
    EXPECT_TRUE(nav.has_path());
}

// ---- obstacle rays -------------------------------------------------------------------------

TEST(AIDriver, ObstacleRayTable) {
    test::AIFixture f;
    f.car().canControl = false;  // parked: the rays are cast by hand below
    f.steps(30);
    AI& d = f.driver();
    engine::Node& car = *f.cars[0];
    const float pivot_y = car.transform()
                              .transform_point(car.transform().inverse_transform_point(
                                  f.car().FrontLeftWheelTransform->transform().position()))
                              .y;
    // The boxes are measured from the car's position at the height of the front left wheel, so
    // `distance` can be compared directly with the length of a ray.
    const Vec3 pivot{car.transform().position().x, pivot_y, car.transform().position().z};

    struct Box {
        float turn, distance;  // along the ray turned `turn` degrees, to the face the ray meets
        bool trigger = false;
        bool own = false;  // a collider of the car itself
        int layer = 0;
        Vec3 size{0.6f, 0.6f, 0.6f};
    };
    struct Case {
        const char* what;
        std::vector<Box> boxes;
        int mask;
        bool hit;
        float value;
    };
    const int all = ~0;
    // A ray's share shrinks evenly with distance: 1 - d / 30 for the tight rays, 0.5 * (1 - d /
    // 40) for the wide ones, 1 - d / 60 for the side ones. A wide hit at 20 m therefore gives
    // 0.25. Obstacles on the right count as negative, steering the car left, and shares are
    // summed, so -0.5 and -0.5 make -1.
    const std::vector<Case> cases = {
        {"nothing", {}, all, false, 0},
        {"tight right at 15 m", {{7, 15}}, all, true, -0.5f},
        {"tight left at 15 m", {{-7, 15}}, all, true, 0.5f},
        {"wide right at 20 m", {{25, 20}}, all, true, -0.25f},
        {"wide left at 30 m", {{-25, 30}}, all, true, 0.125f},
        {"side right at 30 m", {{90, 30}}, all, true, -0.5f},
        {"side left at 45 m", {{-90, 45}}, all, true, 0.25f},
        {"beyond the tight ray's reach", {{7, 31}}, all, false, 0},
        {"two rays add up", {{7, 15}, {90, 30}}, all, true, -1},
        {"a trigger is seen through", {{7, 10, true}}, all, false, 0},
        {"a wall behind a trigger counts", {{7, 8, true}, {7, 15}}, all, true, -0.5f},
        {"the car's own collider is seen through", {{7, 4, false, true}}, all, false, 0},
        {"a layer outside the mask", {{7, 15, false, false, 5}}, ~(1 << 5), false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<engine::Node*> made;
        for (const Box& b : k.boxes) {
            const Vec3 dir =
                engine::math::angle_axis(b.turn, car.transform().up()) * car.transform().forward();
            engine::Node& n = engine::create_node("Obstacle", b.own ? &car : nullptr);
            // The centre is moved back by half the depth, so that the near face and not the middle
            // of the box lies at `distance`. The rotation below turns that face square to the ray.
            n.transform().set_position(pivot + dir * (b.distance + b.size.z * 0.5f));
            n.transform().set_rotation(engine::math::look_rotation(dir));
            n.set_layer(b.layer);
            n.add_component<engine::BoxCollider>(b.size).set_trigger(b.trigger);
            made.push_back(&n);
        }
        d.obstacleLayers = k.mask;
        // One step brings the new boxes into the physics world before the rays are cast by hand.
        f.steps(1);
        d.ObstacleRays();
        EXPECT_EQ(d.raycasting, k.hit);
        EXPECT_NEAR(d.rayInput, k.value, 0.01f);
        // Worked out from the measured value because several rows sit right at 0.5, where a tiny
        // rounding error decides the strict comparison.
        EXPECT_EQ(d.ignoreWaypointNow, d.raycasting && std::abs(d.rayInput) > 0.5f);
        for (engine::Node* n : made) engine::destroy(n);
        // Lets the destroyed boxes leave the physics world, so they can't be hit in the next row.
        f.steps(1);
    }
}

// ---- stuck handling ------------------------------------------------------------------------

struct Shift {
    float at;
    int direction;
};

// Runs the car and records each change of direction with the seconds since the call, to the
// nearest step of 0.02 s. The direction at the start is the baseline and is not recorded.
std::vector<Shift> direction_changes(test::AIFixture& f, float seconds) {
    std::vector<Shift> out;
    int last = f.car().direction;
    for (int i = 1; i <= static_cast<int>(seconds * 50); ++i) {
        f.steps(1);
        if (f.car().direction != last) {
            last = f.car().direction;
            out.push_back({static_cast<float>(i) * 0.02f, last});
        }
    }
    return out;
}

// The wall is 0.5 m thick and `z` is its centre, so callers add 0.25 to the place where they want
// the near face.
void wall(const char* name, float z) {
    engine::Node& n = engine::create_node(name);
    n.transform().set_position({0, 1, z});
    n.add_component<engine::BoxCollider>(Vec3(10, 2, 0.5f));
}

TEST(AIDriver, BoxedInItReversesAtTwoSecondsAndDrivesOnAtFour) {
    // The car's body reaches 1.95 m either way (car 3); walls 3 cm off each bumper.
    test::AIFixture f(1, [] {
        wall("Front Wall", 1.95f + 0.03f + 0.25f);
        wall("Back Wall", -(1.95f + 0.03f + 0.25f));
    });
    // Half a second more than the fourth change needs, so a slightly late one is still recorded.
    // The size is asserted before the list is indexed.
    const std::vector<Shift> got = direction_changes(f, 8.5f);
    ASSERT_GE(got.size(), 4u);
    const float want[4] = {2, 4, 6, 8};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[static_cast<std::size_t>(i)].at, want[i], 0.05f);
        EXPECT_EQ(got[static_cast<std::size_t>(i)].direction, i % 2 == 0 ? -1 : 1);
    }
}

TEST(AIDriver, AgainstAWallItBacksOffAndDrivesOn) {
    test::AIFixture f(1, [] { wall("Front Wall", 1.95f + 0.03f + 0.25f); });
    float reversed_at = 0, forward_at = 0, nearest = 0;
    // A time of 0 means "not yet", which works because `i` starts at 1. The loop ends on the step
    // where the car turns forward again, so the speed checked below is the speed at that moment.
    for (int i = 1; i <= 50 * 10 && forward_at == 0; ++i) {
        f.steps(1);
        const int dir = f.car().direction;
        if (dir == -1 && reversed_at == 0) reversed_at = static_cast<float>(i) * 0.02f;
        if (reversed_at > 0)
            nearest = std::max(
                nearest, engine::math::distance(f.cars[0]->transform().position(),
                                                Vec3(0, f.cars[0]->transform().position().y, 0)));
        if (dir == 1 && reversed_at > 0) forward_at = static_cast<float>(i) * 0.02f;
    }
    EXPECT_NEAR(reversed_at, 2, 0.05f);
    // Backing off lifts the speed above 5 km/h, which stops the count: the car goes forward
    // again once the reverse reaches 25 km/h.
    ASSERT_GT(forward_at, reversed_at);
    EXPECT_GE(f.car().speed, 25);
    EXPECT_FLOAT_EQ(f.driver().resetTime, 0);
    EXPECT_GT(nearest, 3);
}

// ---- rubber band ---------------------------------------------------------------------------

struct Band {
    bool boost;
    float drag;
    bool effect;  // the boost effect (the car's first child) shown
};

// One opponent `behind` waypoints behind the player (negative: ahead) on career level `level`,
// after `steps` physics steps.
Band band(int level, int behind, int steps = 3) {
    test::AIFixture f(level);
    // Lets the cars and their trackers start up before the waypoints are overwritten.
    f.steps(2);
    f.player_tracker().current_Waypoint = 20;
    // With `behind` 6 the opponent stands at 14 against the player's 20; with -4 it stands at 24.
    f.tracker().current_Waypoint = 20 - behind;
    f.steps(steps);
    return {f.driver().boostAi, f.body().drag(), f.cars[0]->child(0)->active_self()};
}

TEST(AIDriver, RubberBandFromLevelSixOnly) {
    struct Case {
        const char* what;
        int level, behind;
        Band want;
    };
    // Below level 6 the band leaves the car's own drag alone. From level 6 on it sets 0.05 when
    // pushing or neutral and 0.3 when holding back, so the drag shows whether the band is at work.
    const float own_drag = content::car_model(3).drag;
    const Case cases[] = {
        {"6 behind on level 6: pushed", 6, 6, {true, 0.05f, true}},
        {"5 behind: no push", 6, 5, {false, 0.05f, false}},
        {"3 ahead: neutral", 6, -3, {false, 0.05f, false}},
        {"4 ahead: held back", 6, -4, {false, 0.3f, false}},
        {"10 behind on level 15", 15, 10, {true, 0.05f, true}},
        {"6 behind on level 5: nothing", 5, 6, {false, own_drag, false}},
        {"4 ahead on level 1: nothing", 1, -4, {false, own_drag, false}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Band got = band(k.level, k.behind);
        EXPECT_EQ(got.boost, k.want.boost);
        EXPECT_FLOAT_EQ(got.drag, k.want.drag);
        EXPECT_EQ(got.effect, k.want.effect);
    }
}

TEST(AIDriver, ThePushCarriesTheCarFartherAndEachPushEndsAfterATenthOfASecond) {
    // The player is parked and the first waypoint is 300 m off, so the gap set here lasts. With 0
    // behind the band is neutral, which makes that run the baseline.
    auto distance_after = [](int behind) {
        test::AIFixture f(6);
        f.steps(2);
        f.player_tracker().current_Waypoint = 20;
        f.tracker().current_Waypoint = 20 - behind;
        f.steps(50 * 10);
        return f.cars[0]->transform().position().z;
    };
    EXPECT_GT(distance_after(8), distance_after(0) + 2);

    test::AIFixture f(6);
    f.steps(2);
    f.player_tracker().current_Waypoint = 20;
    f.tracker().current_Waypoint = 12;
    f.steps(2);
    ASSERT_TRUE(f.driver().boostAi);
    f.driver().isSmartAi = false;  // the band no longer renews the push
    // Four steps are 0.08 s, still inside the tenth of a second; two more make 0.12 s and the push
    // must be over.
    f.steps(4);
    EXPECT_TRUE(f.driver().boostAi);
    f.steps(2);
    EXPECT_FALSE(f.driver().boostAi);
}

// Near or behind the player the band lifts a brake zone's cap, but only once the car is out of
// the zone: inside it the car keeps slowing to the zone's cap rather than braking to a stop it
// could never drive on from (a cap of 0 is full brake and no gas).
TEST(AIDriver, RubberBandedInABrakeZoneStillSlowsToTheZonesCap) {
    test::AIFixture f(6);
    f.steps(2);
    f.player_tracker().current_Waypoint = 20;
    f.tracker().current_Waypoint = 20;
    AI& d = f.driver();
    // Set by hand, as the scene has no zone whose trigger could set or clear it.
    d.inBrakeZone = true;
    d.maximumSpeedInBrakeZone = 750;
    f.steps(2);
    EXPECT_FLOAT_EQ(d.maximumSpeedInBrakeZone, 750);
    EXPECT_LT(d.brakeInput, 1);
    EXPECT_GT(d.gasInput, 0);
    d.inBrakeZone = false;
    f.steps(1);
    EXPECT_FLOAT_EQ(d.maximumSpeedInBrakeZone, 0);
}

// The band compares how far each car has come: once the player has passed the whole course its
// tracker is back at 2, yet it is ahead of every opponent still racing, so they are pushed
// rather than held back.
TEST(AIDriver, RubberBandCountsThePlayersPassesOfTheCourse) {
    test::AIFixture f(6);
    f.steps(2);
    const int count = f.driver().waypointsContainer->count();
    // One pass counts for `count` - 2 waypoints, since the tracker restarts at 2, so the player's
    // progress is exactly `count`. The opponent at `count` - 6 is six behind, just enough for a
    // push. Without the pass it would seem far ahead and be held back.
    f.player_tracker().current_Waypoint = 2;
    f.player_tracker().coursePasses = 1;
    f.tracker().current_Waypoint = count - 6;
    f.steps(3);
    EXPECT_TRUE(f.driver().boostAi);
    EXPECT_FLOAT_EQ(f.body().drag(), 0.05f);
    EXPECT_EQ(f.player_tracker().CourseProgress(), count);
}

// ---- guards and the sensor -----------------------------------------------------------------

TEST(AIDriver, GuardsSwitchTheDriverOff) {
    struct Case {
        const char* message;
        std::function<void(AI&)> spoil;
    };
    const Case cases[] = {
        {"Waypoints Container Couldn't Found!", [](AI& d) { d.waypointsContainer = nullptr; }},
        {"Waypoints Container Doesn't Have Any Waypoints!",
         [](AI& d) { d.waypointsContainer->waypoints.clear(); }},
        {"Target Chase Couldn't Found!", [](AI& d) { d._AIType = AI::AIType::ChasePlayer; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        test::AIFixture f;
        k.spoil(f.driver());
        // Registered before the steps, since the driver reports the error while they run.
        f.h.expect_error(k.message);
        f.steps(2);
        EXPECT_FALSE(f.driver().enabled());
        EXPECT_TRUE(f.h.unmet_errors().empty());
    }
}

TEST(AIDriver, ChasesATarget) {
    test::AIFixture f;
    engine::Node& target = engine::create_node("Target");
    // The target lies 45 degrees to the left of the car's heading and away from the course, so
    // following waypoints or driving straight on would not bring the car near it.
    target.transform().set_position({-150, 0, 150});
    f.driver()._AIType = AI::AIType::ChasePlayer;
    f.driver().targetChase = &target;
    float closest = engine::math::kInfinity;
    for (int i = 0; i < 50 * 30; ++i) {
        f.steps(1);
        const Vec3 p = f.cars[0]->transform().position();
        // The smallest distance of the whole run is kept, because the car may drive past the
        // target. Height is left out of the measure.
        closest = std::min(closest, engine::math::distance(Vec3(p.x, 0, p.z), Vec3(-150, 0, 150)));
    }
    EXPECT_LT(closest, 10);
}

TEST(AISensorTrigger, PlayerDrivingAwayReleasesAParkedOpponent) {
    test::AIFixture f;
    engine::Node& car = *f.cars[0];
    f.car().canControl = false;
    f.body().set_kinematic(true);
    engine::Node& zone = engine::create_node("Sensor", &car);
    zone.transform().set_local_position({0, 1, 0});
    // The trigger reaches 15 m to either side of the car: the player at x 8 is inside it, and at x
    // 200 far outside.
    zone.add_component<engine::BoxCollider>(Vec3(30, 4, 30)).set_trigger(true);
    zone.add_component<AISensor>();
    f.player->transform().set_position({8, 0.05f, 0});
    f.steps(20);
    // The player's arrival alone must not release the car; leaving the trigger does.
    EXPECT_TRUE(f.body().is_kinematic());
    f.player->transform().set_position({200, 0.05f, 0});
    f.steps(5);
    EXPECT_FALSE(f.body().is_kinematic());
}

}  // namespace
