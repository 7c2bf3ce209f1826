// The race scene's course tracking and ramp jumps, on a career level's own course.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "game/player_car/Olvex_AICarController.h"
#include "game/player_car/Olvex_AIWaypointsContainer.h"
#include "game/race/LookPlayer.h"
#include "game/race/SwitchCamera.h"
#include "game/race/WrongWayScript.h"
#include "game/race/currentwaypoint.h"
#include "tests/game/race/race_fixture.h"

namespace {

TEST(RaceSceneTracking, PlayerAndOpponentsFollowTheLevelsCourse) {
    test::RaceRun r({{"StartRace", 7}, {"EndTutorial", 1}}, 5);
    engine::Node* car = engine::find("Varnok");
    ASSERT_NE(car, nullptr);
    auto* tracker = car->get_component<currentwaypoint>();
    ASSERT_NE(tracker, nullptr);
    ASSERT_NE(car->get_component<WrongWayScript>(), nullptr);
    engine::Node* path = engine::find_by_tag("PlayerPath");
    ASSERT_NE(path, nullptr);
    // Compares pointers: the car must hold the very container found on the tagged path, not
    // another course with similar points. The opponents are then checked against the car's
    // container, which ties all five to one course.
    EXPECT_EQ(tracker->waypoints_Container.get(),
              path->get_component<Olvex_AIWaypointsContainer>());
    EXPECT_GE(tracker->current_Waypoint, 2);

    // Four opponents, parked until a start chain releases them, each on the same course.
    const auto drivers = engine::find_all<Olvex_AICarController>(true);
    ASSERT_EQ(drivers.size(), 4u);
    for (const Olvex_AICarController* d : drivers) {
        // Only the driving component is off; its node must still carry a waypoint tracker.
        EXPECT_FALSE(d->enabled());
        EXPECT_EQ(d->waypointsContainer.get(), tracker->waypoints_Container.get());
        EXPECT_NE(d->node().get_component<currentwaypoint>(), nullptr);
    }
}

TEST(RaceSceneTracking, LeavingARampSlowsTimeAndShowsTheJumpCamera) {
    test::RaceRun r({{"StartRace", 2}, {"EndTutorial", 1}}, 5);
    engine::Node* trigger = test::RaceRun::node("Jump Trigger");
    ASSERT_NE(trigger, nullptr);
    auto* jump = trigger->get_component<SwitchCamera>();
    ASSERT_NE(jump, nullptr);
    engine::Node* hurdle = jump->hurdleCamera.get();
    ASSERT_NE(hurdle, nullptr);
    // The jump camera starts hidden but already has the car as its target, so it can look at it as
    // soon as it is shown.
    EXPECT_FALSE(hurdle->active_self());
    engine::Node* car = engine::find("Varnok");
    EXPECT_EQ(hurdle->get_component<LookPlayer>()->lookAtPoint.get(), car);

    // Through the trigger: in for a few steps, then out.
    auto* body = car->get_component<engine::RigidBody>();
    body->set_kinematic(false);
    // The car is placed rather than driven: just above the trigger's centre first, then 30 units
    // along z to be clear of it. The frames between let physics notice each change.
    car->transform().set_position(trigger->transform().position() + engine::Vec3(0, 0.5f, 0));
    r.h.frames(5);
    // Being inside must leave time at full speed; the slowdown to a tenth, the jump flag and the
    // camera swap belong to the exit.
    EXPECT_FLOAT_EQ(engine::Time::time_scale(), 1);
    car->transform().set_position(trigger->transform().position() + engine::Vec3(0, 0.5f, 30));
    r.h.frames(3);
    EXPECT_FLOAT_EQ(engine::Time::time_scale(), 0.1f);
    EXPECT_TRUE(SwitchCamera::isJump);
    EXPECT_TRUE(hurdle->active_self());
    EXPECT_FALSE(jump->OlvexCamera->active_self());
}

}  // namespace
