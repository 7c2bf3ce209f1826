// Scenes drawn offscreen and read back: each test checks pixels where the scene says they
// must be, found through the camera's own projection.

#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/render/projector.h"
#include "engine/render/render_settings.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/engine/render/scene_kit.h"

namespace {

using namespace engine;
using test::material;
using test::rgb;
using test::show;

// Builds small scenes, draws a frame, reads the image back and compares chosen pixels with colours
// worked out from the materials and lights. pixel_at() joins the two sides: it asks the scene's
// camera where a world point lands and reads that pixel. Scenes are set up inside build(); the
// cameras, lights and materials captured there are then changed, and another frame() shows the
// effect.
const Vec4 kSky{0.2f, 0.4f, 0.8f, 1.0f};

// The image pixel under world point `p` as the camera sees it.
Vec4 pixel_at(const FrameImage& image, const Camera& cam, const Vec3& p) {
    // Screen points count y up from the bottom edge, image rows down from the top, hence the flip:
    // at height 200 a y of 0.5 is row 199. The point must lie in front of the camera and inside
    // the picture.
    const Vec3 s = cam.world_to_screen_point(p);
    return image.pixel(static_cast<int>(s.x), image.height - 1 - static_cast<int>(s.y));
}

// Gives the sky one colour in every direction and removes the sun disc, so a sky pixel can be
// compared with `c` wherever the camera looks.
void uniform_sky(const Vec4& c) {
    RenderSettings& s = RenderSettings::current();
    s.sky_top_color = s.sky_horizon_color = s.ground_color = c;
    s.sun_size = 0;
}

TEST(OffscreenImage, SkyAtTheTopAndALitBoxWhereItStands) {
    test::RenderFixture f;
    Camera* cam = nullptr;
    Light* sun = nullptr;
    f.h().build([&] {
        uniform_sky(kSky);
        RenderSettings::current().ambient_light = Vec4(0.2f, 0.2f, 0.2f, 1);
        cam = &test::camera({0, 2, -6}, {0, 0.5f, 0});
        sun = &test::light(LightType::Directional, {}, {40, 20, 0});
        show("Box", mesh_builders::box(Vec3(1.5f)),
             material(ShaderKind::Opaque, {0.9f, 0.1f, 0.1f, 1}), {0, 0.75f, 0});
    });
    FrameImage lit = f.frame();
    ASSERT_EQ(lit.width, 320);
    ASSERT_EQ(lit.height, 200);

    EXPECT_LT(test::color_distance(lit.pixel(160, 0), kSky), 2.5f / 255) << rgb(lit.pixel(160, 0));
    const Vec3 face{0, 0.75f, -0.75f};  // the face towards the camera and the sun
    const Vec4 box = pixel_at(lit, *cam, face);
    EXPECT_GT(box.r, 0.6f) << rgb(box);
    EXPECT_LT(box.g, 0.15f) << rgb(box);
    // Beside the box there is sky, not box.
    EXPECT_LT(test::color_distance(pixel_at(lit, *cam, {2.5f, 0.75f, -0.75f}), kSky), 0.02f);

    // With the sun off only ambient light is left on the face: 0.9 * 0.2 = 0.18 in red.
    sun->set_enabled(false);
    const Vec4 dark = pixel_at(f.frame(), *cam, face);
    EXPECT_GT(box.r, dark.r + 0.3f) << "lit " << rgb(box) << " against ambient only " << rgb(dark);
    EXPECT_NEAR(dark.r, 0.9f * 0.2f, 0.03f) << rgb(dark);
}

TEST(OffscreenImage, TextureOffsetMovesThePattern) {
    test::RenderFixture f;
    auto mat = material(ShaderKind::Unlit);
    // Only texel 0 is written, black; the checks expect the untouched texel 1 to read white.
    // Nearest filtering without mipmaps keeps the edge between them hard.
    mat->main_texture = std::make_shared<Texture>(2, 1);
    mat->main_texture->set_pixel(0, 0, Vec4(0, 0, 0, 1));
    mat->main_texture->filter = Texture::Filter::Nearest;
    mat->main_texture->mipmaps = false;
    f.h().build([&] {
        test::camera({0, 0, -2}, {0, 0, 0});
        auto& quad = show("Quad", mesh_builders::plane({8, 8}), mat);
        quad.transform().set_euler_angles({-90, 0, 0});  // face the camera
    });
    FrameImage before = f.frame();
    EXPECT_LT(before.pixel(80, 100).r, 0.05f) << "left half shows texel 0";
    EXPECT_GT(before.pixel(240, 100).r, 0.95f) << "right half shows texel 1";

    // Half the width is one texel of two, so the halves swap. On the right a u of 0.6 becomes 1.1
    // and has to wrap round to 0.1, in texel 0, to turn black.
    mat->set_texture_offset("_MainTex", {0.5f, 0});
    FrameImage after = f.frame();
    EXPECT_GT(after.pixel(80, 100).r, 0.95f);
    EXPECT_LT(after.pixel(240, 100).r, 0.05f);
}

TEST(OffscreenImage, CamerasDrawByDepthIntoTheirRectangles) {
    test::RenderFixture f;
    Camera *a = nullptr, *b = nullptr;
    f.h().build([&] {
        a = &test::camera({0, 0, 0}, {0, 0, 1}, "A");
        a->clear_flags = ClearFlags::SolidColor;
        a->background_color = {1, 0, 0, 1};
        b = &test::camera({0, 0, 0}, {0, 0, 1}, "B");
        b->clear_flags = ClearFlags::SolidColor;
        b->background_color = {0, 0, 1, 1};
        // Fractions of the screen: B covers columns 160 to 319, so column 40 belongs to A alone
        // and column 280 to both.
        b->rect = {0.5f, 0, 0.5f, 1};
        b->depth = 1;
    });
    FrameImage split = f.frame();
    EXPECT_EQ(rgb(split.pixel(40, 100)), rgb({1, 0, 0, 1}));
    EXPECT_EQ(rgb(split.pixel(280, 100)), rgb({0, 0, 1, 1}));

    a->depth = 2;  // A now draws last, over B
    EXPECT_EQ(rgb(f.frame().pixel(280, 100)), rgb({1, 0, 0, 1}));

    // The left half was red in the frame before, so black also shows that an area without a camera
    // does not keep old pixels.
    a->set_enabled(false);
    FrameImage only_b = f.frame();
    EXPECT_EQ(rgb(only_b.pixel(40, 100)), rgb({0, 0, 0, 1})) << "no camera covers the left";
    EXPECT_EQ(rgb(only_b.pixel(280, 100)), rgb({0, 0, 1, 1}));
}

TEST(OffscreenImage, MirrorCameraFlipsThePictureAndKeepsItsFrontFaces) {
    test::RenderFixture f;
    Camera* cam = nullptr;
    f.h().build([&] {
        uniform_sky(kSky);
        RenderSettings::current().ambient_light = Vec4(0.1f, 0.1f, 0.1f, 1);
        cam = &test::camera({0, 1, -5}, {0, 0.5f, 0});
        test::light(LightType::Directional, {}, {30, 0, 0});
        show("Red", mesh_builders::box(Vec3(1)),
             material(ShaderKind::Opaque, {0.9f, 0.1f, 0.1f, 1}), {0, 0.5f, 0});
        show("Green", mesh_builders::box(Vec3(0.6f)), material(ShaderKind::Unlit, {0, 1, 0, 1}),
             {1.8f, 0.5f, 0});
    });
    const Vec3 green{1.8f, 0.5f, -0.3f};
    const Vec3 red_face{0, 0.5f, -0.5f};
    FrameImage plain = f.frame();
    const Vec3 g = cam->world_to_screen_point(green);
    ASSERT_GT(g.x, 160) << "the green box is right of centre";
    const Vec4 plain_red = pixel_at(plain, *cam, red_face);

    // Multiplied on the right, the scale turns camera-space x into -x before projection. That
    // reverses the winding of the triangles on screen, so front faces would be culled as back
    // faces if invert_culling were not set with it.
    cam->set_projection_matrix(cam->projection_matrix() * glm::scale(Mat4(1), Vec3(-1, 1, 1)));
    cam->invert_culling = true;
    FrameImage mirrored = f.frame();
    // 319 - x mirrors the column: 250 becomes 69. `g` was taken before the projection changed, so
    // it is the box's place in the plain picture.
    const Vec4 seen = mirrored.pixel(319 - static_cast<int>(g.x), 199 - static_cast<int>(g.y));
    EXPECT_GT(seen.g, 0.9f) << "the green box shows on the left: " << rgb(seen);
    // The face's centre has x 0, which the mirror leaves in place. An equal colour means the
    // lighting was not flipped with the picture.
    const Vec4 mirrored_red = pixel_at(mirrored, *cam, red_face);
    EXPECT_LT(test::color_distance(mirrored_red, plain_red), 0.02f)
        << rgb(mirrored_red) << " vs " << rgb(plain_red);

    // Without inverted culling the mirror shows the box's back faces from inside: unlit.
    cam->invert_culling = false;
    // The line of sight from (0, 1, -5) through the near face's centre drops 0.11 per unit and
    // meets the far face at y 0.39. That face points away from the sun, so only ambient light
    // reaches it.
    const Vec4 inside = pixel_at(f.frame(), *cam, red_face);
    EXPECT_GT(plain_red.r, inside.r + 0.2f) << rgb(inside);

    cam->reset_projection_matrix();
    EXPECT_LT(test::color_distance(pixel_at(f.frame(), *cam, green), {0, 1, 0, 1}), 0.01f);
}

// Lights and surface effects, each against the same dark ground seen from above.
TEST(OffscreenImage, LightsEmissionAndFog) {
    struct Case {
        const char* name;
        std::function<void(Material& ground)> setup;
        Vec3 bright;  // a ground point that must come out brighter than `dim`
        Vec3 dim;
    };
    const Case cases[] = {
        {"point light lights within its range",
         [](Material&) {
             auto& l = test::light(LightType::Point, {0, 1, 0});
             // The dim point is sqrt(25 + 1) = 5.1 from the light, past this range; the bright one
             // is 1 below it.
             l.range = 4;
             l.intensity = 2;
         },
         {0, 0, 0},
         {5, 0, 0}},
        {"spot light lights inside its cone",
         [](Material&) {
             // Points straight down. The dim point is 45 degrees off the axis but only 4.2 away,
             // within range, so it is the cone that keeps it dark.
             auto& l = test::light(LightType::Spot, {0, 3, 0}, {90, 0, 0});
             l.range = 10;
             l.spot_angle = 30;
             l.intensity = 2;
         },
         {0, 0, 0},
         {3, 0, 0}},
        {"per-vertex lights light too",
         [](Material&) {
             auto& l = test::light(LightType::Point, {-3, 1, 0});
             l.range = 4;
             l.intensity = 2;
             l.render_mode = LightRenderMode::ForceVertex;
         },
         {-3, 0, 0},
         {3, 0, 0}},
        {"a light's culling mask leaves other layers dark",
         [](Material&) {
             auto& l = test::light(LightType::Point, {-3, 1, 0});
             l.range = 4;
             l.intensity = 2;
             // As strong and as close to its point as the first light, so only the mask, which
             // selects layer 5, can make the two sides differ.
             auto& off = test::light(LightType::Point, {3, 1, 0});
             off.range = 4;
             off.intensity = 2;
             off.culling_mask = 1u << 5;
         },
         {-3, 0, 0},
         {3, 0, 0}},
        {"linear fog turns the far ground to the fog colour",
         [](Material&) {
             // The camera is 8.9 from the dim point, just short of the fog's start, and 16.1 from
             // the bright one, beyond its end. One stays clear, the other turns fully white.
             auto& fog = RenderSettings::current().fog;
             fog.enabled = true;
             fog.mode = FogMode::Linear;
             fog.color = Vec4(1);
             fog.start = 9;
             fog.end = 12;
         },
         {0, 0, 8},
         {0, 0, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::RenderFixture f;
        Camera* cam = nullptr;
        f.h().build([&] {
            RenderSettings::current().ambient_light = Vec4(0.05f, 0.05f, 0.05f, 1);
            cam = &test::camera({0, 8, -6}, {0, 0, 1});
            // The 30 by 30 division puts a vertex at every unit, which the per-vertex case needs:
            // the corners of a single quad would lie beyond that light's range of 4.
            auto& ground = show("Ground", mesh_builders::plane({30, 30}, 30, 30),
                                material(ShaderKind::Opaque, {0.6f, 0.6f, 0.6f, 1}));
            c.setup(*ground.materials[0]);
        });
        FrameImage image = f.frame();
        const Vec4 bright = pixel_at(image, *cam, c.bright);
        const Vec4 dim = pixel_at(image, *cam, c.dim);
        EXPECT_GT(bright.r, dim.r + 0.15f) << rgb(bright) << " vs " << rgb(dim);
    }
}

TEST(OffscreenImage, EmissionShowsOnlyWithItsKeyword) {
    test::RenderFixture f;
    Camera* cam = nullptr;
    auto lamp = material(ShaderKind::Opaque, {0.5f, 0.5f, 0.5f, 1});
    f.h().build([&] {
        RenderSettings::current().ambient_light = Vec4(0, 0, 0, 1);
        cam = &test::camera({0, 0, -4}, {0, 0, 0});
        cam->clear_flags = ClearFlags::SolidColor;
        cam->background_color = {0, 0, 0, 1};
        show("Lamp", mesh_builders::box(Vec3(1)), lamp);
    });
    // The colour alone does nothing until the keyword is on. The glow then equals it exactly, as
    // the grey base has no light to reflect.
    lamp->set_color("_EmissionColor", {1, 0.2f, 0.1f, 1});
    EXPECT_LT(pixel_at(f.frame(), *cam, {0, 0, -0.5f}).r, 0.02f) << "keyword off: no emission";
    lamp->enable_keyword("_EMISSION");
    const Vec4 glow = pixel_at(f.frame(), *cam, {0, 0, -0.5f});
    EXPECT_LT(test::color_distance(glow, {1, 0.2f, 0.1f, 1}), 0.02f) << rgb(glow);
}

TEST(OffscreenImage, BlendedSurfacesParticlesProjectorsAndThe2DPass) {
    test::RenderFixture f;
    Camera* cam = nullptr;
    auto glass = material(ShaderKind::UnlitTransparent, {0, 0, 1, 0.5f});
    ParticleSystem* sparks = nullptr;
    f.h().build([&] {
        // Full ambient without lights shows opaque surfaces in their own colour, so the ground is
        // 0.8 before anything blends over it.
        RenderSettings::current().ambient_light = Vec4(1, 1, 1, 1);
        cam = &test::camera({0, 6, -6}, {0, 0, 0});
        cam->clear_flags = ClearFlags::SolidColor;
        cam->background_color = {0, 0, 0, 1};
        show("Ground", mesh_builders::plane({20, 20}),
             material(ShaderKind::Opaque, {0.8f, 0.8f, 0.8f, 1}));
        show("Red", mesh_builders::box(Vec3(1)), material(ShaderKind::Unlit, {1, 0, 0, 1}),
             {-3, 0.5f, 0});
        // The pane spans z -0.65 to -0.6, in front of the red box's near face at -0.5, and is
        // larger than that face.
        show("Glass", mesh_builders::box(Vec3(1.2f, 1.2f, 0.05f)), glass, {-3, 0.5f, -0.625f});
        Node& shadow = create_node("Shadow");
        shadow.transform().set_position({2, 3, 0});
        shadow.transform().set_euler_angles({90, 0, 0});
        auto& p = shadow.add_component<Projector>();
        p.orthographic = true;
        p.orthographic_size = 1;
        p.material = material(ShaderKind::Multiply, {0.25f, 0.25f, 0.25f, 1});
        Node& emitter = create_node("Sparks");
        emitter.transform().set_position({0, 8, 20});  // far behind the camera's view of it
        sparks = &emitter.add_component<ParticleSystem>();
        // With no play on wake, speed or radius, nothing appears until emit(), and the particle
        // then stays at the emitter.
        sparks->play_on_wake = false;
        sparks->start_speed = 0.0f;
        sparks->shape_radius = 0.0f;
        sparks->start_size = 1.5f;
        sparks->start_lifetime = 10.0f;
        sparks->material = material(ShaderKind::Additive, {1, 1, 1, 1});
    });
    FrameImage image = f.frame();
    const Vec4 through_glass = pixel_at(image, *cam, {-3, 0.5f, -0.5f});
    // Red keeps 1 * (1 - 0.5) and blue adds 1 * 0.5. If the pane's back face were blended too, red
    // would fall to 0.25.
    EXPECT_NEAR(through_glass.r, 0.5f, 0.03f) << rgb(through_glass);
    EXPECT_NEAR(through_glass.b, 0.5f, 0.03f) << rgb(through_glass);
    const Vec4 shaded = pixel_at(image, *cam, {2, 0, 0});
    const Vec4 open = pixel_at(image, *cam, {2, 0, -2.5f});
    EXPECT_NEAR(shaded.r, 0.8f * 0.25f, 0.03f) << rgb(shaded);
    EXPECT_NEAR(open.r, 0.8f, 0.03f) << rgb(open);

    // Moved before emit() so the particle starts in view. Its 1 on top of the ground's 0.8
    // saturates.
    sparks->transform().set_position({0, 0.5f, 2});
    sparks->emit(1);
    const Vec4 spark = pixel_at(f.frame(), *cam, {0, 0.5f, 2});
    EXPECT_GT(spark.r, 0.95f) << "an additive particle adds onto the ground: " << rgb(spark);

    // 2D coordinates start at the top left, as image rows do: (10, 10) is inside the rectangle,
    // (60, 10) beside it.
    DrawList2D::current()->add_rect({0, 0}, {40, 30}, {0, 1, 0, 1});
    FrameImage with_2d = f.frame();
    EXPECT_EQ(rgb(with_2d.pixel(10, 10)), rgb({0, 1, 0, 1})) << "the 2D pass is on top";
    EXPECT_NE(rgb(with_2d.pixel(60, 10)), rgb({0, 1, 0, 1}));
    EXPECT_TRUE(DrawList2D::current()->commands().empty()) << "presenting empties the list";
    EXPECT_NE(rgb(f.frame().pixel(10, 10)), rgb({0, 1, 0, 1})) << "and it is drawn once";
}

}  // namespace
