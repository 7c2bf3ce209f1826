// Rect layout on screens of other sizes: anchors, pivot, rotation and scale, and the canvas's
// match of the reference 1280 x 800.

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "tests/engine/ui/ui_fixture.h"

using engine::Vec2;

namespace {

void expect_near(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << "x";
    EXPECT_NEAR(got.y, want.y, 1e-3) << "y";
}

}  // namespace

TEST(Layout, CanvasScaleMatchesTheReference) {
    struct Case {
        int w, h;
        float match;
        float scale;
    };
    const Case cases[] = {
        {1280, 800, 0.5f, 1},
        {2560, 1600, 0.5f, 2},
        {2560, 800, 0, 2},     // width only
        {2560, 800, 1, 1},     // height only
        {2560, 400, 0.5f, 1},  // twice as wide, half as high: the log blend keeps 1
        {640, 800, 0.5f, 0.70710678f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
        test::UiFixture f;
        engine::Screen::set_size(c.w, c.h);
        auto& canvas = *f.canvas("Canvas").get_component<engine::Canvas>();
        canvas.match_width_or_height = c.match;
        EXPECT_NEAR(canvas.scale_factor(), c.scale, 1e-5);
        EXPECT_NEAR(canvas.size().x * canvas.scale_factor(), static_cast<float>(c.w), 1e-2);
    }
}

TEST(Layout, AnchorsPivotRotationAndScale) {
    test::UiFixture f;
    engine::Screen::set_size(2560, 1600);  // canvas scale 2
    engine::Node& canvas = f.canvas("Canvas");

    // A pedal anchored at the bottom-right corner, pivot at its own bottom-right, 40 units in.
    engine::Node& pedal = f.element(canvas, "Gas", {0, 0, 0, 0});
    auto& r = *pedal.get_component<engine::UiRect>();
    r.place({1, 1}, {-40, -40}, {200, 300}, {1, 1});
    expect_near(r.position(), {(1280 - 40) * 2.0f, (800 - 40) * 2.0f});
    expect_near(r.screen_center(), {(1280 - 140) * 2.0f, (800 - 190) * 2.0f});
    expect_near(r.size(), {200, 300});

    // A stretched panel with an inset follows the canvas; a child in it uses its frame.
    engine::Node& panel = f.element(canvas, "Panel", {0, 0, 0, 0});
    panel.get_component<engine::UiRect>()->stretch(100);
    expect_near(panel.get_component<engine::UiRect>()->size(), {1080, 600});
    engine::Node& child = f.element(panel, "Child", {10, 20, 30, 40});
    expect_near(child.get_component<engine::UiRect>()->screen_rect().min(), {220, 240});

    // Turned 90 degrees clockwise about its centre, a wide wheel covers a tall area on screen.
    engine::Node& wheel = f.element(canvas, "Wheel", {0, 0, 0, 0});
    auto& w = *wheel.get_component<engine::UiRect>();
    w.place({0, 0}, {300, 300}, {200, 50});
    w.rotation = 90;
    EXPECT_TRUE(w.contains_screen_point({600, 600 + 180}));   // 90 units below the centre
    EXPECT_FALSE(w.contains_screen_point({600 + 180, 600}));  // 90 units right of it
    // A point of its own top-left corner turned clockwise lands up and to the right.
    expect_near(w.frame().apply({0, 0}), {600 + 50, 600 - 200});
    w.scale = {2, 2};
    EXPECT_TRUE(w.contains_screen_point({600, 600 + 360}));
    expect_near(w.position(), {600, 600});  // rotation and scale keep the pivot in place
}
