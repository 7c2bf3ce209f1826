// The renderer subsystem's own duties: the 2D list over a frame, scene-wide settings, and a
// null backend that cannot be asked for pixels.

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/render_settings.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/engine/render/scene_kit.h"

namespace {

using namespace engine;

// Adds one rectangle to the 2D list in its render() turn.
class Painter : public Subsystem {
public:
    explicit Painter(float x) : x_(x) {}
    // The left edge at x_ marks which painter a vertex came from.
    void render() override { DrawList2D::current()->add_rect({x_, 0}, {x_ + 1, 1}, Vec4(1)); }

private:
    float x_;
};

TEST(Renderer, Takes2DFromEverySubsystemWhateverItsTurn) {
    test::Harness h(test::bare());
    // The order of adding matters: one painter takes its turn before the renderer, the other after
    // it.
    h.engine().add_subsystem(std::make_unique<Painter>(1));
    auto& renderer = h.engine().add_subsystem(std::make_unique<Renderer>());
    h.engine().add_subsystem(std::make_unique<Painter>(2));
    ASSERT_EQ(DrawList2D::current(), &renderer.draw_list_2d());
    // Two frames, so a list that was not emptied in between would show up as 16 vertices instead
    // of 2 * 4 = 8.
    h.frames(2);
    const DrawList2D& ui = renderer.last_frame().ui;
    ASSERT_EQ(ui.vertices().size(), 8u) << "both painters' rectangles, once each";
    // Had the renderer taken the list in its own turn, the second painter's rectangle would be
    // left over from the frame before and come first, putting 2 here.
    EXPECT_EQ(ui.vertices()[0].position.x, 1);
    EXPECT_EQ(ui.vertices()[4].position.x, 2);
    EXPECT_TRUE(renderer.draw_list_2d().vertices().empty());
}

TEST(Renderer, EachSceneStartsFromTheDefaultSettings) {
    test::RenderFixture f{Renderer::Output::Null};
    f.h().load_scene("Foggy", [] {
        RenderSettings::current().fog.enabled = true;
        RenderSettings::current().ambient_light = Vec4(1, 0, 0, 1);
    });
    EXPECT_TRUE(f.renderer().settings().fog.enabled);
    f.h().frames(1);
    EXPECT_TRUE(f.renderer().last_frame().fog.enabled);
    // This scene sets nothing, so the defaults can only come from loading it.
    f.h().load_scene("Clear", [] {});
    EXPECT_FALSE(RenderSettings::current().fog.enabled);
    EXPECT_EQ(RenderSettings::current().ambient_light, RenderSettings{}.ambient_light);
}

TEST(Renderer, NullBackendKeepsTheFrameButHasNoPixels) {
    test::RenderFixture f{Renderer::Output::Null};
    f.h().build([] {
        test::camera({0, 0, -5}, {0, 0, 0});
        test::show("Box", mesh_builders::box(Vec3(1)), test::material(ShaderKind::Opaque));
    });
    f.h().frames(1);
    EXPECT_FALSE(f.renderer().draws());
    EXPECT_EQ(f.renderer().last_frame().views.size(), 1u);
    // A box has 6 faces of 2 triangles. The frame is gathered in full even though nothing draws
    // it.
    EXPECT_EQ(f.renderer().last_frame().triangle_count(), 12);
    FrameImage image;
    EXPECT_FALSE(f.renderer().read_pixels(image));
    const auto file = f.h().data_dir() / "shot.png";
    // Failing must also leave no file behind, not even an empty one.
    EXPECT_FALSE(f.renderer().save_screenshot(file));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(f.renderer().frames_drawn(), 0);
}

TEST(Renderer, QualityLevelDecidesWhichLightsArePerPixel) {
    test::RenderFixture f{Renderer::Output::Null};
    f.h().build([] {
        test::camera({0, 2, -5}, {0, 0, 0});
        test::light(LightType::Directional, {}, {50, 0, 0});
        for (float x : {-1.0f, 0.0f, 1.0f}) {
            auto& l = test::light(LightType::Point, {x, 1, 0});
            l.range = 5;
            // Intensities 0.5, 1.5 and 2.5, so the points have a clear order when per-pixel places
            // are short.
            l.intensity = 1.5f + x;  // brighter to the right
        }
        auto& lamp = test::light(LightType::Point, {0, 1, 1});
        lamp.range = 5;
        lamp.render_mode = LightRenderMode::ForceVertex;
        test::show("Ground", mesh_builders::plane({10, 10}), test::material(ShaderKind::Opaque));
    });
    // Unused slots hold a negative number; the others hold a light's index.
    auto count = [](const std::array<int, kMaxObjectLights>& a) {
        return static_cast<int>(std::count_if(a.begin(), a.end(), [](int i) { return i >= 0; }));
    };
    struct Case {
        int level, pixel, vertex;
    };
    // Five lights reach the ground, and each row adds up to five: what gets no per-pixel place is
    // lit per vertex. At level 2 the sun and the point of 2.5 are per pixel. At level 5 the sun
    // and all three points are, and the lamp stays per vertex because its mode forces it.
    for (const Case c : {Case{0, 1, 4}, Case{2, 2, 3}, Case{5, 4, 1}}) {
        SCOPED_TRACE(c.level);
        Application::set_quality_level(c.level);
        f.h().frames(1);
        const FrameObject& ground = f.renderer().last_frame().objects.at(0);
        EXPECT_EQ(count(ground.pixel_lights), c.pixel) << "the sun and the brightest points";
        EXPECT_EQ(count(ground.vertex_lights), c.vertex);
        // The value 0 is the sun's index among the frame's lights.
        EXPECT_EQ(ground.pixel_lights[0], 0) << "the sun is always per pixel";
    }
}

}  // namespace

namespace {

using namespace engine;

// A view draws a renderer only within its distance range and short of the fog's full reach:
// the near and far versions of one thing take turns, and what the fog hides is left out.
TEST(Renderer, ViewsDrawByDistanceRangeAndFogReach) {
    test::RenderFixture f{Renderer::Output::Null};
    Camera* cam = nullptr;
    MeshRenderer *near = nullptr, *far = nullptr, *plain = nullptr;
    f.h().build([&] {
        cam = &test::camera({0, 0, -5}, {0, 0, 0});
        // Far enough that the clip plane hides nothing at 300 m, leaving the distance ranges and
        // the fog to decide.
        cam->far_clip = 1000;
        near = &test::show("Near", mesh_builders::box(Vec3(1)), test::material(ShaderKind::Opaque));
        // Both versions stand in the same place and share the limit of 50, so one takes over where
        // the other ends. Distance counts to the nearest face: from z -50.4 it is 49.9, although
        // the centre is 50.4 away.
        near->max_view_distance = 50;
        far = &test::show("Far", mesh_builders::box(Vec3(1)), test::material(ShaderKind::Opaque));
        far->min_view_distance = 50;
        plain =
            &test::show("Plain", mesh_builders::box(Vec3(1)), test::material(ShaderKind::Unlit));
    });
    struct Case {
        float camera_z;
        bool fog;
        bool near, far, plain;
    };
    // The boxes' nearest faces lie 0.5 m before the origin.
    const Case cases[] = {
        {-5, false, true, false, true},      // close by: the near version
        {-50.4f, false, true, false, true},  // 49.9 m away
        {-50.6f, false, false, true, true},  // 50.1 m away: the far version
        {-300, false, false, true, true},
        {-300, true, false, false, false},  // past the fog's end at 200 m
        {-150, true, false, true, true},    // inside it
    };
    for (const Case& c : cases) {
        cam->transform().set_position({0, 0, c.camera_z});
        // Settings last from case to case, so fog is written each time, off as well as on.
        f.renderer().settings().fog.enabled = c.fog;
        f.renderer().settings().fog.mode = FogMode::Linear;
        f.renderer().settings().fog.start = 100;
        f.renderer().settings().fog.end = 200;
        // Visibility is what the last frame found, so a frame has to run after the camera and fog
        // change.
        f.h().frames(1);
        EXPECT_EQ(near->is_visible(), c.near) << c.camera_z << " fog " << c.fog;
        EXPECT_EQ(far->is_visible(), c.far) << c.camera_z << " fog " << c.fog;
        EXPECT_EQ(plain->is_visible(), c.plain) << c.camera_z << " fog " << c.fog;
    }
}

}  // namespace
