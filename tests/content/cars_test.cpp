#include <gtest/gtest.h>

#include "content/cars/car_models.h"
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
