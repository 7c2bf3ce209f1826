#include <gtest/gtest.h>

#include "game/common/SavedKeys.h"
#include "game/race/currentwaypoint.h"
#include "tests/game/player_car/car_fixture.h"

using test::CarFixture;

namespace {

const engine::Vec3 kWaypoint{30, 2, 40};
const engine::Quat kWaypointRot = engine::math::euler({0, 90, 0});
const engine::Quat kAheadRot = engine::math::euler({0, 30, 0});

// A car with a course tracker holding a fixed pose (no course: the tracker leaves it as set).
currentwaypoint& tracker(CarFixture& f) {
    currentwaypoint* t = nullptr;
    f.h.build([&] { t = &f.car->add_component<currentwaypoint>(); });
    t->CurrentWayPointPosition = kWaypoint;
    t->CurrentWayPointRotation = kWaypointRot;
    t->rot = kAheadRot;
    return *t;
}

float yaw(const engine::Node& n) { return n.transform().euler_angles().y; }

void roof(CarFixture& f) {
    f.car->transform().set_position_and_rotation({0, 1.5f, 0}, engine::math::euler({0, 0, 180}));
    f.body->set_velocity(engine::Vec3(0));
    f.body->set_angular_velocity(engine::Vec3(0));
}

}  // namespace

// Respawn: above the waypoint two behind, facing as it does once the tutorial is done (yaw 40
// before), the body still; with no tracker nothing moves.
TEST(Respawn, PoseTableAndStillBody) {
    struct Case {
        int endTutorial;
        float yaw;
    };
    for (const Case& c : {Case{1, 90}, Case{0, 40}}) {
        CarFixture f;
        tracker(f);
        engine::Prefs::set_int(keys::EndTutorial, c.endTutorial);
        f.body->set_velocity({0, -12, 5});
        f.body->set_angular_velocity({1, 2, 3});
        f.ctl->WrongWayOfCar();
        EXPECT_NEAR(glm::distance(f.car->transform().position(), kWaypoint + engine::Vec3(0, 1, 0)),
                    0, 1e-3);
        EXPECT_NEAR(yaw(*f.car), c.yaw, 1e-2) << "EndTutorial " << c.endTutorial;
        EXPECT_EQ(f.body->velocity(), engine::Vec3(0));
        EXPECT_EQ(f.body->angular_velocity(), engine::Vec3(0));
    }
    CarFixture f;
    const engine::Vec3 at = f.car->transform().position();
    f.body->set_velocity({0, 0, 5});
    f.ctl->WrongWayOfCar();
    EXPECT_EQ(f.car->transform().position(), at);
    EXPECT_EQ(f.body->velocity(), engine::Vec3(0, 0, 5)) << "no tracker: the car is left alone";
}

// The automatic reset: more than 1 s on the roof at walking pace, counted over spells; on a
// course with "city" objects the car faces as the waypoint ahead does, else turned round.
TEST(AutomaticReset, AfterOneSecondOnTheRoof) {
    struct Case {
        bool city;
        float yaw;
    };
    for (const Case& c : {Case{false, 210}, Case{true, 30}}) {
        CarFixture f;
        tracker(f);
        if (c.city) f.h.build([] { engine::create_node("Town").set_tag(tags::City); });
        engine::Prefs::set_int(keys::EndTutorial, 1);
        roof(f);
        f.seconds(0.6f);
        const float kept = f.ctl->resetTime;
        EXPECT_GT(kept, 0.3f);
        // Back on its wheels for a while: the time is kept.
        f.place({0, 0.05f, 0});
        f.seconds(0.5f);
        EXPECT_EQ(f.ctl->resetTime, kept);
        roof(f);
        int frames = 0;
        while (f.ctl->resetTime > 0 && f.car->transform().position().x < 1 && frames < 100) {
            f.steps(1);
            ++frames;
        }
        EXPECT_EQ(f.ctl->resetTime, 0) << (c.city ? "city" : "no city");
        EXPECT_NEAR(f.car->transform().position().x, kWaypoint.x, 0.5f);
        EXPECT_NEAR(std::fmod(yaw(*f.car) + 360, 360), c.yaw, 0.5f);
    }
    // Before the tutorial is done an overturned car stays.
    CarFixture f;
    tracker(f);
    engine::Prefs::set_int(keys::EndTutorial, 0);
    roof(f);
    f.seconds(2);
    EXPECT_EQ(f.ctl->resetTime, 0);
    EXPECT_LT(glm::distance(f.car->transform().position(), engine::Vec3(0, 1.5f, 0)), 1.5f);
}
