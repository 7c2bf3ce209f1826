/*
 * Fills the current world with a fixed scene that uses meshes, a textured ribbon, an animation,
 * particles and a projector together. Small helpers make the materials, textures and mesh nodes,
 * and the build function places them and adds the moving parts. It writes to the current render
 * settings and creates nodes in the running engine, so it must be called while a world is being
 * built. Nothing in it varies between calls, which lets runs be compared with each other.
 */
#include "tests/engine/render/demo_scene.h"

#include <memory>

#include "engine/core/scene.h"
#include "engine/render/animation_player.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/projector.h"
#include "engine/render/render_settings.h"

namespace test {

using namespace engine;

namespace {

std::shared_ptr<Material> lit(const Vec4& color) {
    auto m = std::make_shared<Material>(ShaderKind::Opaque);
    m->color = color;
    return m;
}

// Returns the new node so that the caller can go on to set its layer or add components.
Node& shape(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
            const Vec3& at) {
    Node& n = create_node(name);
    n.transform().set_position(at);
    n.add_component<MeshFilter>(std::move(mesh));
    n.add_component<MeshRenderer>(std::move(material));
    return n;
}

std::shared_ptr<Texture> stripes() {
    auto t = std::make_shared<Texture>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            t->set_pixel(x, y,
                         (y / 2) % 2 ? Vec4(0.95f, 0.9f, 0.3f, 1) : Vec4(0.25f, 0.25f, 0.27f, 1));
    return t;
}

std::shared_ptr<Texture> blob() {
    auto t = std::make_shared<Texture>(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The centre of pixels 0 to 31 is 15.5, which keeps the blob symmetrical. Pixel (15,
            // 15) gets about 0.35, the darkest shade, and (31, 15) about 0.96. The texture is
            // multiplied onto the ground, so values near 1 leave it almost unchanged.
            const float d = glm::length(Vec2(x - 15.5f, y - 15.5f)) / 16.0f;
            const float shade = math::lerp(0.35f, 1.0f, d * d);
            t->set_pixel(x, y, Vec4(shade, shade, shade, 1));
        }
    return t;
}

}  // namespace

void build_render_demo_scene() {
    RenderSettings& s = RenderSettings::current();
    s.ambient_light = Vec4(0.3f, 0.3f, 0.33f, 1);

    Node& cam = create_node("Main Camera");
    // Camera::main() finds the camera by this tag, and the parity test depends on it.
    cam.set_tag("MainCamera");
    cam.transform().set_position({0, 3, -8});
    // Comes after the position, because the direction to the target is taken from where the node
    // stands.
    cam.transform().look_at({0, 0.5f, 0});
    cam.add_component<Camera>();

    Node& sun = create_node("Sun");
    sun.transform().set_euler_angles({50, 30, 0});
    sun.add_component<Light>().intensity = 1.1f;

    shape("Ground", mesh_builders::plane({40, 40}, 4, 4), lit({0.35f, 0.55f, 0.25f, 1}), {0, 0, 0});
    Node& box = shape("Box", mesh_builders::box({1.5f, 1.5f, 1.5f}), lit({0.85f, 0.15f, 0.1f, 1}),
                      {0, 0.75f, 0});
    box.set_layer(8);  // the blob shadow falls on the ground, not on the box

    auto road = std::make_shared<Material>(ShaderKind::Opaque);
    road->main_texture = stripes();
    road->main_texture->filter = Texture::Filter::Nearest;
    // The small lift keeps the road above the ground plane, which is also at y = 0, so the two
    // surfaces do not fight over depth.
    shape("Road",
          mesh_builders::ribbon({{-6, 0, -4}, {-3, 0, 2}, {0, 0, 5}, {4, 0, 6}}, 2.0f,
                                {.uv_length = 2.0f, .lift = 0.02f}),
          road, {0, 0, 0});

    Node& wheel = shape("Wheel", mesh_builders::wheel(), lit(Vec4(1)), {2.2f, 0.35f, -1});
    auto spin = std::make_shared<AnimationClip>("Spin", AnimationWrap::Loop);
    // The middle key fixes the way round, since 0 and 359 degrees alone are only one degree apart.
    // The loop's restart closes the last degree.
    spin->rotation().key_euler(0, {0, 0, 0}).key_euler(1, {180, 0, 0}).key_euler(2, {359, 0, 0});
    auto& player = wheel.add_component<AnimationPlayer>();
    player.add_clip(spin);

    Node& smoke = create_node("Smoke");
    smoke.transform().set_position({-2, 0.2f, 0});
    smoke.transform().set_euler_angles({-90, 0, 0});
    auto& ps = smoke.add_component<ParticleSystem>();
    ps.rate_over_time = 20;
    ps.start_lifetime = {1.5f, 2.0f};
    ps.start_speed = {0.8f, 1.2f};
    ps.start_size = {0.4f, 0.7f};
    ps.start_color = ColorRange(Vec4(0.8f, 0.8f, 0.8f, 0.6f));
    ps.end_color_multiplier = Vec4(1, 1, 1, 0);
    ps.end_size_multiplier = 2.0f;
    // A fixed seed makes the particles repeat from run to run; the parity test compares their
    // positions.
    ps.random_seed = 7;

    Node& shadow = create_node("Blob Shadow");
    shadow.transform().set_position({0, 4, 0});
    shadow.transform().set_euler_angles({90, 0, 0});
    auto& projector = shadow.add_component<Projector>();
    projector.orthographic = true;
    projector.orthographic_size = 1.6f;
    // The projector hangs at height 4 and points down, so a reach of 10 takes in the ground.
    projector.far_clip = 10;
    projector.material = std::make_shared<Material>(ShaderKind::Multiply);
    projector.material->main_texture = blob();
    // The same layer that the box was put on above; the two numbers must be changed together.
    projector.ignore_layers = 1u << 8;
}

}  // namespace test
