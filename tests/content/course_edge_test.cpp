// The test course is closed at its edge: a car driven flat out at the barrier ends against it,
// never off the world, so a long unattended run keeps its car on the course.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "tests/content/course_fixture.h"

namespace {

// Inside the field's barriers, on top of the ground.
void expect_on_the_field(const engine::Vec3& p, float second) {
    ASSERT_GT(p.y, -1.0f) << "fell off at " << second << " s";
    ASSERT_LT(std::abs(p.x), 600.0f) << second << " s";
    ASSERT_GT(p.z, -600.0f) << second << " s";
    ASSERT_LT(p.z, 3400.0f) << second << " s";
}

// Unclosed, the car ran off the west edge in under 30 s of this and fell for ever.
TEST(TestCourse, ACarDrivenAtTheEdgeStopsAtTheBarrier) {
    test::CourseRun run(1);
    run.drive(2.5f, {.gas = 1, .steer = -1});
    float westmost = 0;
    for (int second = 0; second < 90; ++second) {
        run.drive(1, {.gas = 1});
        const engine::Vec3 p = run.car->transform().position();
        expect_on_the_field(p, static_cast<float>(second));
        if (HasFatalFailure()) return;
        westmost = std::min(westmost, p.x);
    }
    EXPECT_LT(westmost, -590.0f) << "the car never reached the west barrier";
}

}  // namespace
