// The player car on the test course at a steady speed: its drawn pose and the chase camera move
// on every frame, also in the one frame in six that has no physics step.

#include <gtest/gtest.h>

#include "game/player_car/Olvex_Camera.h"
#include "tests/content/course_fixture.h"

TEST(DrawnCar, CarAndChaseCameraMoveEveryFrameAtSteadySpeed) {
    test::CourseRun run(1);
    run.drive(8, {.gas = 1});
    auto* camera = engine::find_first<Olvex_Camera>();
    ASSERT_NE(camera, nullptr);
    ASSERT_GT(run.ctl->speed, 40.0f);
    engine::Vec3 car = run.car->transform().position();
    engine::Vec3 cam = camera->transform().position();
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        run.drive(1.0f / 60.0f, {.gas = 1});
        const engine::Vec3 car_now = run.car->transform().position();
        const engine::Vec3 cam_now = camera->transform().position();
        EXPECT_GT(engine::math::distance(car_now, car), 0.05f);
        EXPECT_GT(engine::math::distance(cam_now, cam), 0.05f);
        car = car_now;
        cam = cam_now;
    }
}
