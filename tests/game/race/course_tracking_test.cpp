// The course tracker, the respawn pose it gives the car, and the wrong-way warning.

#include <gtest/gtest.h>

#include <functional>

#include "content/cars/car_models.h"
#include "content/cars/opponent.h"
#include "content/levels/ground.h"
#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "game/common/Tags.h"
#include "game/player_car/Olvex_AIWaypointsContainer.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/race/AnimateTesture.h"
#include "game/race/WrongWayScript.h"
#include "game/race/currentwaypoint.h"
#include "tests/support/harness.h"

namespace {

using engine::Vec3;

// A straight course of `n` waypoints `gap` metres apart along +z, each turned i x 10 degrees
// of yaw (so that a pose tells which waypoint it came from), at height `y`.
Olvex_AIWaypointsContainer& straight_course(int n, float gap, float y = 0,
                                            const char* tag = "PlayerPath") {
    // The parent stays at the origin, unturned, so a waypoint's local and world rotations agree
    // and tests may compare against either.
    engine::Node& path = engine::create_node("Course");
    path.set_tag(tag);
    auto& c = path.add_component<Olvex_AIWaypointsContainer>();
    for (int i = 0; i < n; ++i) {
        engine::Node& wp = engine::create_node("WP" + std::to_string(i), &path);
        wp.transform().set_position_and_rotation(
            {0, y, gap * static_cast<float>(i)},
            engine::math::euler({0, 10.0f * static_cast<float>(i), 0}));
        c.waypoints.emplace_back(&wp);
    }
    return c;
}

Vec3 wp_pos(const Olvex_AIWaypointsContainer& c, int i) { return c.at(i)->transform().position(); }

// Each case gets a fresh scene and one frame, so a row shows a single update. The respawn pose
// belongs to the waypoint two behind the new index: index 6 gives waypoint 4, index 2 gives
// waypoint 0. That is why no row ends below 2, even from index 0 or past the last waypoint.
TEST(CourseTracker, TenWaypointTable) {
    struct Case {
        const char* what;
        int index;    // the tracker's index before the frame
        Vec3 offset;  // the car's place relative to waypoint `near`
        int near;
        float height;    // of the waypoints
        int expect;      // index after one frame
        int respawn;     // the waypoint of the respawn pose
        int passes = 0;  // passes of the whole course counted
    };
    // About 707 m from the waypoint it is added to and 500 m or more from the others, so no
    // waypoint is reached by accident.
    const Vec3 far{500, 0, -500};
    const Case cases[] = {
        {"first frame, far from everything", 0, far, 0, 0, 2, 0},
        {"first frame on waypoint 0", 0, {0, 0, 0}, 0, 0, 2, 0},
        {"passing the last waypoint", 9, {0, 0, 5}, 9, 0, 2, 0, 1},
        {"heading for the last waypoint", 9, far, 9, 0, 9, 7},
        {"within the radius", 5, {0, 0, -39}, 5, 0, 6, 4},
        {"outside the radius", 5, {0, 0, -41}, 5, 0, 5, 3},
        {"height does not count", 5, {0, 0, 0}, 5, 300, 6, 4},
        {"a scene index past the end", 12, far, 0, 0, 2, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        test::Harness h;
        Olvex_AIWaypointsContainer* course = nullptr;
        currentwaypoint* tracker = nullptr;
        h.build([&] {
            course = &straight_course(10, 100, k.height);
            engine::Node& car = engine::create_node("Car");
            tracker = &car.add_component<currentwaypoint>();
            tracker->waypoints_Container = course;
            tracker->current_Waypoint = k.index;
            Vec3 at = wp_pos(*course, k.near) + k.offset;
            // Drops the height that wp_pos brought along. In the 300 m case the car is then
            // straight below waypoint 5 and still counts as having reached it.
            at.y = 0;
            car.transform().set_position(at);
        });
        h.frames(1);
        EXPECT_EQ(tracker->current_Waypoint, k.expect);
        EXPECT_EQ(tracker->coursePasses, k.passes);
        // The index runs from 2 to 9, so a pass is worth 8 steps. Passing waypoint 9 gives 2 + 8 =
        // 10, one more than the 9 before it, and progress does not fall back at the wrap.
        EXPECT_EQ(tracker->CourseProgress(), k.expect + 8 * k.passes);
        const engine::Node& back = *course->at(k.respawn);
        EXPECT_EQ(tracker->CurrentWayPointPosition, back.transform().position());
        EXPECT_NEAR(
            engine::math::angle(tracker->CurrentWayPointRotation, back.transform().rotation()), 0,
            1e-3);
        // `rot` follows the waypoint being headed for, not the respawn one: at index 2 it is 20
        // degrees while the pose above has 0.
        EXPECT_NEAR(
            engine::math::angle(
                tracker->rot, course->at(tracker->current_Waypoint)->transform().local_rotation()),
            0, 1e-3);
    }
}

// A car tagged as the player swaps its container for the course tagged PlayerPath, even when the
// scene gave it another; an untagged car keeps the one it was given.
TEST(CourseTracker, PlayerFollowsThePlayerPathAndShortCoursesAreSkipped) {
    test::Harness h;
    Olvex_AIWaypointsContainer *other = nullptr, *path = nullptr, *tiny = nullptr;
    currentwaypoint *player = nullptr, *opponent = nullptr, *stranded = nullptr;
    h.build([&] {
        other = &straight_course(5, 100, 0, "Untagged");
        path = &straight_course(5, 100, 0, tags::PlayerPath);
        tiny = &straight_course(2, 100, 0, "Untagged");
        engine::Node& p = engine::create_node("Varnok");
        p.set_tag(tags::Player);
        player = &p.add_component<currentwaypoint>();
        player->waypoints_Container = other;
        opponent = &engine::create_node("Opponent").add_component<currentwaypoint>();
        opponent->waypoints_Container = other;
        stranded = &engine::create_node("Stranded").add_component<currentwaypoint>();
        stranded->waypoints_Container = tiny;
    });
    h.frames(2);
    EXPECT_EQ(player->waypoints_Container.get(), path);
    EXPECT_EQ(opponent->waypoints_Container.get(), other);
    // Two waypoints leave no room for the pose two behind: the tracker stays put.
    EXPECT_EQ(stranded->current_Waypoint, 0);
}

// ---- respawn -------------------------------------------------------------------------------

struct RespawnRun {
    // The harness is the first member, so it is built before the constructor body uses it. The raw
    // pointers below lead into its scene and must not be used after it.
    test::Harness h;
    Olvex_AIWaypointsContainer* course = nullptr;
    engine::Node* car = nullptr;
    explicit RespawnRun(bool tracker) {
        // Written before the scene loads, so that whatever reads it while loading already finds 1.
        engine::Prefs::set_int("EndTutorial", 1);
        h.load_scene("Respawn", [&] {
            content::slab("Ground", {0, 0, 0}, {400, 1200}, "Ground/Asphalt", engine::Vec4(0.3f));
            course = &straight_course(10, 100);
            car = &content::build_car(1, "Varnok", {20, 0.05f, 0}, engine::Quat(1, 0, 0, 0));
            car->set_tag(tags::Player);
            if (tracker) content::add_player_course_tracking(*car);
        });
        // The car starts 20 m beside waypoint 0, and the tracker's first frames move its index off
        // 0. Tests that need a certain index set it after this.
        h.frames(10);
    }
};

TEST(Respawn, PutsTheCarAboveTheWaypointTwoBehind) {
    RespawnRun r(true);
    auto& tracker = *r.car->get_component<currentwaypoint>();
    tracker.current_Waypoint = 5;
    // The pose is worked out during a frame, not when the index is written. The car is about 500 m
    // from waypoint 5, so the index stays 5 and the pose becomes that of waypoint 3: z 300, yaw
    // 30.
    r.h.frames(1);
    content::car_controller(*r.car).WrongWayOfCar();
    EXPECT_EQ(r.car->transform().position(), wp_pos(*r.course, 3) + Vec3(0, 1, 0));
    EXPECT_NEAR(r.car->transform().euler_angles().y, 30, 1e-3);

    // No frame runs between the two calls, so the tracker still holds the pose for index 5, yet
    // with the pref at 0 the local yaw ends at 40 instead of 30.
    engine::Prefs::set_int("EndTutorial", 0);
    content::car_controller(*r.car).WrongWayOfCar();
    EXPECT_NEAR(r.car->transform().local_euler_angles().y, 40, 1e-3);
    auto* body = r.car->get_component<engine::RigidBody>();
    // Made kinematic by hand after the respawn, so the check below passes only if something frees
    // the body within the quarter second.
    body->set_kinematic(true);
    r.h.seconds(0.25);
    EXPECT_FALSE(body->is_kinematic());
}

TEST(Respawn, WithoutACourseTrackerTheCarStaysAndSaysSo) {
    RespawnRun r(false);
    std::vector<std::string> lines;
    // Added after the scene has loaded, so that the count of one line covers the call alone. The
    // text is copied because a string_view does not own its characters.
    const int sink = engine::log::add_sink(
        [&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    const Vec3 before = r.car->transform().position();
    content::car_controller(*r.car).WrongWayOfCar();
    // The sink writes into the local `lines`, so it has to go before that vector does.
    engine::log::remove_sink(sink);
    EXPECT_EQ(r.car->transform().position(), before);
    // An ASSERT, because the next line reads lines[0] and must not run on an empty list.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no course tracker"), std::string::npos);
}

TEST(Respawn, AnOverturnedCarIsPutBackAfterMoreThanASecondInAll) {
    RespawnRun r(true);
    auto& tracker = *r.car->get_component<currentwaypoint>();
    auto& car = content::car_controller(*r.car);
    auto overturn = [&] {
        r.car->transform().set_position_and_rotation({20, 1.5f, 0},
                                                     engine::math::euler({0, 0, 180}));
    };
    // Frames until `done` holds (at most 4 s); false when it never does.
    auto until = [&](const std::function<bool()>& done) {
        // 240 frames are the 4 s at sixty frames a second. The condition is tested after each
        // frame, so a change is seen in the frame that makes it.
        for (int i = 0; i < 240; ++i) {
            r.h.frames(1);
            if (done()) return true;
        }
        return false;
    };
    // The car stays near z 0, far from waypoint 5, so the index holds and the respawn place is
    // waypoint 3 at z 300.
    tracker.current_Waypoint = 5;
    overturn();
    ASSERT_TRUE(until([&] { return car.resetTime >= 0.5f; }));
    const float spent = car.resetTime;
    // Back on its wheels: the time spent stays.
    r.car->transform().set_position_and_rotation({20, 0.5f, 0}, engine::Quat(1, 0, 0, 0));
    r.h.seconds(1);
    EXPECT_FLOAT_EQ(car.resetTime, spent);
    overturn();
    float counted = 0;
    ASSERT_TRUE(until([&] {
        // The respawn sets resetTime back to 0 in the frame that takes it past a second, so the
        // last value above 0 has to be kept as it goes by. It is at most about one frame short of
        // 1 s (1 - 1/60 = 0.983), hence the 0.98 below.
        if (car.resetTime > 0) counted = car.resetTime;
        return car.resetTime == 0;
    }));
    EXPECT_GT(counted, 0.98f);
    const Vec3 p = r.car->transform().position();
    EXPECT_NEAR(p.x, 0, 0.5f);
    EXPECT_NEAR(p.z, 300, 1);
    // No object tagged "city": turned round from the current waypoint's way (50 degrees).
    EXPECT_NEAR(r.car->transform().euler_angles().y, 230, 1);
    // delta_angle wraps, so a roll read as 359.9 degrees counts as 0.1 away from level.
    EXPECT_LT(std::abs(engine::math::delta_angle(0, r.car->transform().euler_angles().z)), 1);
}

// ---- wrong way -----------------------------------------------------------------------------

struct WrongWayRun {
    test::Harness h;
    engine::Node* car = nullptr;
    engine::Node* message = nullptr;
    WrongWayScript* script = nullptr;
    explicit WrongWayRun(int end_tutorial) {
        engine::Prefs::set_int("EndTutorial", end_tutorial);
        h.build([&] {
            straight_course(10, 200);
            car = &engine::create_node("Varnok");
            car->set_tag(tags::Player);
            // No container is assigned: the tracker finds the course by its PlayerPath tag because
            // the car is tagged as the player.
            car->add_component<currentwaypoint>();
            script = &car->add_component<WrongWayScript>();
            message = &engine::create_node("Wrong Way");
            // Hidden from the start, so that finding it active means the script showed it.
            message->set_active(false);
            script->massage = message;
        });
        h.frames(1);
    }
    void face(float yaw) { car->transform().set_euler_angles({0, yaw, 0}); }
};

TEST(WrongWay, MessageAfterMoreThanFiveSecondsAwayFromTheLastGoodSpot) {
    WrongWayRun r(1);
    EXPECT_EQ(r.script->wayPointRadius, 40);
    // carDirection and isMove are static and outlive a test, so they are read only after frames of
    // this scene have run.
    r.h.frames(1);
    EXPECT_GT(WrongWayScript::carDirection, 0);
    EXPECT_TRUE(AnimateTesture::isMove);

    // Turned round on the good spot: wrong, but not away from it, so no counting.
    r.face(180);
    // Longer than the 5 s limit, so a counter that was running would have shown the message.
    r.h.seconds(6);
    EXPECT_LT(WrongWayScript::carDirection, 0);
    EXPECT_FALSE(AnimateTesture::isMove);
    EXPECT_FLOAT_EQ(r.script->counter, 0);
    EXPECT_FALSE(r.message->active_self());

    // 50 m back the wrong way: the message after 5 s, not before.
    r.car->transform().set_position({0, 0, -50});
    // The two runs straddle the limit: 4.95 s leaves the message hidden and 5.05 s shows it. The
    // 50 m are more than the radius of 40 checked above.
    r.h.seconds(4.95);
    EXPECT_FALSE(r.message->active_self());
    r.h.seconds(0.1);
    EXPECT_TRUE(r.message->active_self());

    // Heading right again clears it at once.
    r.face(0);
    r.h.frames(1);
    EXPECT_FALSE(r.message->active_self());
    EXPECT_FLOAT_EQ(r.script->counter, 0);
    EXPECT_TRUE(AnimateTesture::isMove);
}

TEST(WrongWay, SilentDuringTheTutorial) {
    WrongWayRun r(0);
    r.face(180);
    r.car->transform().set_position({0, 0, -50});
    // Twice the time the message needs. The counter is checked too: during the tutorial the time
    // is not counted at all, rather than counted and not shown.
    r.h.seconds(10);
    EXPECT_FALSE(r.message->active_self());
    EXPECT_FLOAT_EQ(r.script->counter, 0);
}

}  // namespace
