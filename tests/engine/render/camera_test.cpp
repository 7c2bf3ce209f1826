// Cameras: which one is main, the order views draw in, projections and the conversions
// between world, viewport and screen points, and what each view culls.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/engine/render/scene_kit.h"

namespace {

using namespace engine;

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    test::RenderFixture f{Renderer::Output::Null};
    Camera *tagged = nullptr, *second = nullptr, *untagged = nullptr;
    f.h().build([&] {
        // The untagged camera is made first, so being first is not enough to become the main one.
        untagged = &test::camera({}, {0, 0, 1}, "Map");
        untagged->node().set_tag("Untagged");
        tagged = &test::camera({}, {0, 0, 1}, "Chase");
        second = &test::camera({}, {0, 0, 1}, "Hood");
    });
    EXPECT_EQ(Camera::main(), tagged);
    tagged->set_enabled(false);
    EXPECT_EQ(Camera::main(), second);
    // A camera whose node is inactive counts as switched off, just like a disabled component. With
    // both tagged cameras out, the enabled but untagged one is not used as a fallback.
    second->node().set_active(false);
    EXPECT_EQ(Camera::main(), nullptr);
    tagged->set_enabled(true);
    EXPECT_EQ(Camera::main(), tagged);
}

TEST(Camera, ViewsFollowDepthThenSwitchOnOrder) {
    test::RenderFixture f{Renderer::Output::Null};
    Camera *a = nullptr, *b = nullptr, *c = nullptr;
    f.h().build([&] {
        a = &test::camera({}, {0, 0, 1}, "A");
        b = &test::camera({}, {0, 0, 1}, "B");
        c = &test::camera({}, {0, 0, 1}, "C");
    });
    // b keeps its default depth, which sorts between -1 and 5. The lowest depth comes first, so
    // the expected order is the reverse of the order of creation.
    a->depth = 5;
    c->depth = -1;
    EXPECT_EQ(Camera::all(), (std::vector<Camera*>{c, b, a}));
    f.h().frames(1);
    ASSERT_EQ(f.renderer().last_frame().views.size(), 3u);
    // The camera stays enabled; a rectangle of zero width alone is enough to drop its view from
    // the next frame.
    b->rect = {0, 0, 0, 1};  // no pixels: not drawn
    f.h().frames(1);
    EXPECT_EQ(f.renderer().last_frame().views.size(), 2u);
}

TEST(Camera, PointsConvertBothWaysForEveryProjection) {
    test::RenderFixture f{Renderer::Output::Null, 640, 400};
    Camera* cam = nullptr;
    f.h().build([&] {
        cam = &test::camera({1, 2, -5}, {0, 0.5f, 0});
        // Fractions of the 640 by 400 target: x = 0.25 * 640 = 160, y = 0.5 * 400 = 200, width 320
        // and height 200. The aspect is that of the rectangle, 320 / 200 = 1.6, and its middle is
        // (320, 300).
        cam->rect = {0.25f, 0.5f, 0.5f, 0.5f};
    });
    EXPECT_EQ(cam->pixel_rect(), Vec4(160, 200, 320, 200));
    EXPECT_FLOAT_EQ(cam->aspect(), 1.6f);
    const Vec3 target{0, 0.5f, 0};
    const Vec3 centre = cam->world_to_screen_point(target);
    EXPECT_NEAR(centre.x, 320, 1e-3f) << "the look-at point sits mid-rectangle";
    EXPECT_NEAR(centre.y, 300, 1e-3f);
    // The screen point's z is a distance in world units, not a depth between 0 and 1. For a point
    // in the middle of the view it equals the straight distance from the camera.
    EXPECT_NEAR(centre.z, glm::length(Vec3(1, 1.5f, -5)), 1e-4f);

    struct Case {
        const char* name;
        std::function<void()> setup;
    };
    // The cases change the same camera one after another. "mirrored" has to turn orthographic off
    // again before it reads the projection matrix, and it has to stay last, because the checks
    // after the loop use the override it leaves behind.
    const Case cases[] = {
        {"perspective", [] {}},
        {"orthographic", [&] { cam->orthographic = true; }},
        {"mirrored",
         [&] {
             cam->orthographic = false;
             cam->set_projection_matrix(cam->projection_matrix() *
                                        glm::scale(Mat4(1), Vec3(-1, 1, 1)));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        for (const Vec3 p : {Vec3(0.3f, 0.1f, 0.4f), Vec3(-2, 1, 3), Vec3(1, 3, 10)}) {
            const Vec3 s = cam->world_to_screen_point(p);
            const Vec3 back = cam->screen_to_world_point(s);
            EXPECT_NEAR(glm::length(back - p), 0.0f, 1e-3f);
            const ScreenRay ray = cam->screen_point_to_ray(Vec2(s));
            // The point of the ray's line that is nearest to p, which is p itself only if the line
            // passes through it. The dot product is a distance along the ray only while the
            // direction has unit length.
            const Vec3 along = ray.origin + ray.direction * glm::dot(p - ray.origin, ray.direction);
            EXPECT_NEAR(glm::length(along - p), 0.0f, 1e-3f) << "the ray passes through it";
        }
    }
    const Vec3 mirrored = cam->world_to_screen_point({1, 0.5f, 0});
    cam->reset_projection_matrix();
    EXPECT_FALSE(cam->has_projection_override());
    const Vec3 plain = cam->world_to_screen_point({1, 0.5f, 0});
    // The camera looks at x = 0, so a point at x = 1 lands as far to one side of column 320 as its
    // mirror image does to the other.
    EXPECT_NEAR(mirrored.x - 320, 320 - plain.x, 1e-2f) << "a mirror swaps left and right";
}

TEST(Camera, ViewsCullByLayerAndFrustumAndSortTheirSurfaces) {
    test::RenderFixture f{Renderer::Output::Null};
    Camera* cam = nullptr;
    MeshRenderer *near_box = nullptr, *far_box = nullptr, *behind = nullptr, *hidden = nullptr,
                 *glass_near = nullptr, *glass_far = nullptr;
    f.h().build([&] {
        cam = &test::camera({0, 0, 0}, {0, 0, 1});
        auto cube = mesh_builders::box(Vec3(1));
        auto solid = test::material(ShaderKind::Opaque);
        auto glass = test::material(ShaderKind::Transparent);
        // Far is made before Near, and the near glass before the far one, so both lists must
        // really be sorted: the order of creation is the wrong one for each.
        far_box = &test::show("Far", cube, solid, {0, 0, 20});
        near_box = &test::show("Near", cube, solid, {0, 0, 5});
        behind = &test::show("Behind", cube, solid, {0, 0, -5});
        hidden = &test::show("Hidden", cube, solid, {1, 0, 5});
        // The hidden box stands inside the frustum, so only its layer can keep it out of the view.
        hidden->node().set_layer(9);
        glass_near = &test::show("Glass near", cube, glass, {0, 1, 3});
        glass_far = &test::show("Glass far", cube, glass, {0, 1, 8});
    });
    // Every layer bit set except bit 9.
    cam->culling_mask = ~(1u << 9);
    f.h().frames(1);
    const FrameData& frame = f.renderer().last_frame();
    ASSERT_EQ(frame.views.size(), 1u);
    // The lists hold indices into frame.objects, not the objects themselves. Their sizes also
    // prove that the culled boxes were left out.
    const auto& opaque = frame.views[0].opaque;
    ASSERT_EQ(opaque.size(), 2u);
    EXPECT_LT(frame.objects[static_cast<std::size_t>(opaque[0])].world_bounds.center.z,
              frame.objects[static_cast<std::size_t>(opaque[1])].world_bounds.center.z)
        << "opaque front to back";
    const auto& blended = frame.views[0].blended;
    ASSERT_EQ(blended.size(), 2u);
    EXPECT_GT(frame.objects[static_cast<std::size_t>(blended[0])].world_bounds.center.z,
              frame.objects[static_cast<std::size_t>(blended[1])].world_bounds.center.z)
        << "blended back to front";
    EXPECT_TRUE(near_box->is_visible());
    // Near covers Far completely from here, so visible means inside the frustum and the mask, not
    // free of anything in front.
    EXPECT_TRUE(far_box->is_visible());
    EXPECT_TRUE(glass_near->is_visible() && glass_far->is_visible());
    EXPECT_FALSE(behind->is_visible()) << "outside the frustum";
    EXPECT_FALSE(hidden->is_visible()) << "its layer is not in the culling mask";
    EXPECT_NEAR(behind->bounds().center.z, -5.0f, 1e-5f) << "bounds are kept while culled";
}

}  // namespace
