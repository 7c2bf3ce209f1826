// The test course is closed at its edge: the scripted drive of --autodrive, which leaves the
// road and keeps going on automatic gas, ends against a barrier, never off the world.

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "tests/support/harness.h"

namespace {

TEST(TestCourse, AnUnattendedDriveStaysOnTheField) {
    test::Harness h;
    h.engine().settings().options["autodrive"] = "";
    h.load_scene("TestCourse");
    engine::Node* car = engine::find("Varnok");
    ASSERT_NE(car, nullptr);
    // Unclosed, the car ran off the west edge after about 70 s and fell for ever.
    for (int second = 0; second < 150; ++second) {
        h.seconds(1);
        const engine::Vec3 p = car->transform().position();
        ASSERT_GT(p.y, -1.0f) << "fell off at " << second << " s";
        ASSERT_LT(std::abs(p.x), 600.0f) << second << " s";
        ASSERT_GT(p.z, -600.0f) << second << " s";
        ASSERT_LT(p.z, 3400.0f) << second << " s";
    }
}

}  // namespace
