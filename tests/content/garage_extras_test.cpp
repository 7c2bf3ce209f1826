// The garage's smaller pieces as a player meets them: the parts cart that keeps crossing the
// bay and the balancer wheel that notes a tap.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "tests/support/harness.h"

namespace {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

void pointer(engine::PointerPhase phase, Vec2 at) {
    engine::Input::inject_pointer(engine::kMousePointerId, phase, at);
}

Node& node(const char* path) {
    Node* n = engine::find(path);
    EXPECT_NE(n, nullptr) << path;
    return *n;
}

}  // namespace

// The cart moves right at two units a second and, at the lane's end, starts over on the left.
TEST(GarageExtras, PartsCartCrossesTheBayAgainAndAgain) {
    test::Harness h;
    h.load_scene("Garage");
    Node& cart = node("Parts Cart Lane/Parts Cart");
    const float start = cart.transform().position().x;
    int wraps = 0;
    float last = start;
    for (int i = 0; i < 60 * 20; ++i) {
        h.frames(1);
        const float x = cart.transform().position().x;
        if (x < last - 1) ++wraps;
        ASSERT_GE(x, start - 0.01f);
        ASSERT_LE(x, 8.6f);
        last = x;
    }
    // 17.1 units a crossing at 2 a second: twice in 20 s.
    EXPECT_EQ(wraps, 2);
}

// A tap on the balancer's wheel writes its line; a tap on the floor does not.
TEST(GarageExtras, TapOnTheBalancerWheelIsNoted) {
    test::Harness h;
    const engine::LogLevel was = engine::log::level();
    engine::log::set_level(engine::LogLevel::Debug);
    int noted = 0;
    const int sink = engine::log::add_sink([&](engine::LogLevel, std::string_view t) {
        if (t == "Sprite Clicked") ++noted;
    });
    h.load_scene("Garage");
    h.frames(2);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const Vec3 wheel = node("Wheel Machines/Balancer Wheel").transform().position();
    const Vec3 on_screen = camera->world_to_screen_point(wheel);
    const Vec3 floor = camera->world_to_screen_point({-3, 0, 3});
    for (const Vec3& at : {floor, on_screen}) {
        pointer(engine::PointerPhase::Began, {at.x, at.y});
        h.frames(1);
        pointer(engine::PointerPhase::Ended, {at.x, at.y});
        h.frames(1);
    }
    EXPECT_EQ(noted, 1);
    engine::log::remove_sink(sink);
    engine::log::set_level(was);
}
