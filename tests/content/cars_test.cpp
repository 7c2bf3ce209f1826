#include <gtest/gtest.h>

#include <cmath>

#include "content/assets/car_assets.h"
#include "content/cars/car_models.h"
#include "content/levels/ground.h"
#include "game/common/Tags.h"
#include "game/common/Templates.h"
#include "game/player_car/Olvex_WheelCollider.h"
#include "tests/content/course_fixture.h"

using test::CourseRun;
using test::Pedals;

class EveryCar : public ::testing::TestWithParam<int> {};

// On the straight: full gas to 90% of the typed top speed through the gears, a stop, then
// handbrake slides that leave skid marks.
TEST_P(EveryCar, ReachesItsTopSpeedShiftsStopsAndSlides) {
    CourseRun run(GetParam());
    const content::CarModel& m = content::car_model(GetParam());
    Olvex_CarControllerV3& c = *run.ctl;
    run.drive(2, {});  // the engine starts
    ASSERT_TRUE(c.engineRunning);

    int highest = 0;
    const float t = run.drive(60, {.gas = 1}, [&] {
        highest = std::max(highest, c.currentGear);
        return c.speed >= 0.9f * m.maxspeed;
    });
    EXPECT_GE(c.speed, 0.9f * m.maxspeed) << m.title << " after " << t << " s";
    EXPECT_EQ(highest, c.totalGears - 1) << m.title;
    EXPECT_LT(run.car->transform().position().z, 3000) << "still on the straight";
    std::printf("%s: 90%% of %.0f km/h in %.1f s over %.0f m\n", m.title, m.maxspeed, t,
                run.car->transform().position().z);

    const float stop = run.drive(20, {.brake = 1}, [&] { return c.speed < 1; });
    EXPECT_LT(c.speed, 1) << m.title << " did not stop in 20 s";
    std::printf("%s: stopped in %.1f s\n", m.title, stop);

    run.drive(1.5f, {});  // back into first gear
    run.drive(8, {.gas = 1}, [&] { return c.speed > 60; });
    ASSERT_GT(c.speed, 50) << m.title;
    const int before = run.skidmarks() ? run.skidmarks()->numMarks : 0;
    run.drive(1.5f, {.gas = 1, .steer = 0.7f, .handbrake = 1});
    ASSERT_NE(run.skidmarks(), nullptr);
    EXPECT_GT(run.skidmarks()->numMarks - before, 20) << m.title;
}

INSTANTIATE_TEST_SUITE_P(SevenCars, EveryCar, ::testing::Range(1, 8));

// All seven car templates in one scene, placed by name the way a race director places the
// player's car and its opponents (engine::instantiate of the template, no content call): they
// settle on their wheels, then drive off, some as the computer would drive them. Any error
// line fails the test.
TEST(CarTemplates, AllSevenInOneSceneSettleAndDrive) {
    test::Harness h;
    std::vector<Olvex_CarControllerV3*> cars;
    h.load_scene("Grid", [&] {
        content::slab("Ground", {0, 0, 0}, {300, 400}, content::kAsphalt, engine::Vec4(0.3f));
        for (int n = 1; n <= templates::CarCount; ++n) {
            engine::Template t = engine::Assets::current()->get_template(templates::Car(n));
            ASSERT_TRUE(t) << n;
            const engine::Vec3 at{(static_cast<float>(n) - 4) * 6, 0.05f, -150};
            engine::Node* car = engine::instantiate(t, at, engine::Quat(1, 0, 0, 0));
            ASSERT_NE(car, nullptr);
            EXPECT_EQ(car->name(), templates::Car(n));
            auto* ctl = car->get_component<Olvex_CarControllerV3>();
            ASSERT_NE(ctl, nullptr);
            ctl->AIController = n % 2 == 0;  // every other one a computer-driven opponent
            cars.push_back(ctl);
        }
        cars.front()->node().set_tag(tags::Player);
    });
    ASSERT_EQ(cars.size(), 7u);
    EXPECT_STREQ(templates::Car(0), templates::Car(1)) << "a bad number reads car 1";
    EXPECT_STREQ(templates::Car(8), templates::Car(1));

    h.seconds(3);  // the engines start, the bodies settle
    for (Olvex_CarControllerV3* c : cars) {
        const std::string& name = c->node().name();
        EXPECT_TRUE(c->enabled()) << name;
        EXPECT_TRUE(c->engineRunning) << name;
        EXPECT_LT(c->speed, 1) << name << " rests";
        EXPECT_GT(c->transform().up().y, 0.99f) << name << " stands upright";
        for (const auto& w : c->allWheelColliders) {
            ASSERT_TRUE(w) << name;
            EXPECT_TRUE(w->enabled()) << name;
            EXPECT_TRUE(w->wheelCollider().is_grounded()) << name << " " << w->node().name();
        }
    }

    DriverInput gas;
    gas.gas = 1;
    for (int i = 0; i < 240; ++i) {
        for (Olvex_CarControllerV3* c : cars) EXPECT_TRUE(c->Drive(c->Driver(), gas));
        h.frames(1);
    }
    for (Olvex_CarControllerV3* c : cars) {
        EXPECT_GT(c->speed, 30) << c->node().name();
        EXPECT_TRUE(std::isfinite(c->engineRPM)) << c->node().name();
    }
}
