// Frame time of a race-sized scene (~53k triangles: a terrain in chunks, cars with wheels,
// fences, lights, fog, smoke, blob shadows and a HUD) at 1280 x 720: drawn offscreen and read
// back (so the time includes finishing the frame), and with the null backend for the cost of
// building the frame alone. Each reports the median main-thread time (main_ms) and wall time
// (wall_ms) of its frames, and a frame's GL calls.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/frame_timing.h"
#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/projector.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;
namespace mb = engine::mesh_builders;

// Builds one fixed scene and times its frames with two renderer outputs. Scene owns the harness,
// adds the renderer, loads what build_race_scene creates and runs warm-up frames before timing
// starts. Each benchmark iteration then queues the HUD rectangles and runs one frame inside
// FrameTimes, and the offscreen benchmark also reads the pixels back. The scene has fixed
// positions and seeds, so both benchmarks measure the same content.
std::shared_ptr<Material> lit(const Vec4& c) {
    auto m = std::make_shared<Material>(ShaderKind::Opaque);
    m->color = c;
    return m;
}

// The position is relative to the parent, or to the world without one. Mesh and material are
// shared pointers, so many nodes can use the same one.
Node& show(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m,
           const Vec3& at, Node* parent = nullptr) {
    Node& n = create_node(name, parent);
    n.transform().set_local_position(at);
    n.add_component<MeshFilter>(std::move(mesh));
    n.add_component<MeshRenderer>(std::move(m));
    return n;
}

void build_race_scene() {
    RenderSettings& s = RenderSettings::current();
    s.fog.enabled = true;
    s.fog.density = 0.004f;

    Node& cam = create_node("Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0, 25, -70});
    cam.transform().look_at({0, 0, 20});
    cam.add_component<Camera>().far_clip = 600;
    Node& sun = create_node("Sun");
    sun.transform().set_euler_angles({45, 30, 0});
    sun.add_component<Light>();

    // Terrain: 121 x 121 samples in 4 x 4 chunks (28,800 triangles).
    mb::HeightGrid grid{121, 121, {}};
    // Rows are the outer loop, so samples are stored row by row; the wave keeps each height
    // between 0 and 1.
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.columns; ++c)
            grid.heights.push_back(std::sin(c * 0.11f) * std::cos(r * 0.07f) * 0.5f + 0.5f);
    auto ground = lit({0.55f, 0.45f, 0.3f, 1});
    // Neighbouring chunks share their border samples, which leaves no gap: columns 0 to 30, then
    // 30 to 60, up to 90 to 120. Each has 30 x 30 cells of two triangles, 1,800 in all. The node
    // position is the same for all sixteen.
    for (int cz = 0; cz < 4; ++cz)
        for (int cx = 0; cx < 4; ++cx)
            show("Terrain", mb::heightfield(grid, {280, 1, 280}, {cx * 30, cz * 30, 31, 31}),
                 ground, {-140, -1, -100});

    // Sixteen cars: a body, a cabin, four wheels, a blob shadow and two head lamps.
    auto wheel = mb::wheel({.segments = 20});
    auto body = mb::box({1.8f, 0.6f, 4.2f});
    auto cabin = mb::box({1.5f, 0.5f, 2.0f});
    auto shadow = std::make_shared<Material>(ShaderKind::Multiply);
    shadow->color = {0.5f, 0.5f, 0.5f, 1};
    for (int i = 0; i < 16; ++i) {
        Node& car = create_node("Car");
        car.set_layer(8);
        // Four columns 8 m apart and four rows 12 m apart; i / 4 must stay an integer division.
        // Car 5 stands at x -4, z 12.
        car.transform().set_position({(i % 4) * 8.0f - 12, 0.4f, (i / 4) * 12.0f});
        show("Body", body, lit({0.2f + 0.05f * i, 0.2f, 0.8f, 1}), {0, 0.5f, 0}, &car).set_layer(8);
        show("Cabin", cabin, lit({0.1f, 0.1f, 0.12f, 1}), {0, 1.0f, -0.3f}, &car).set_layer(8);
        // The wheels share one mesh, but every call to lit makes a new material, so the 64 wheels
        // bring 64 materials. Bit 0 of w picks the side and bit 1 the axle: w = 2 is at x -0.9, z
        // 1.3.
        for (int w = 0; w < 4; ++w)
            show("Wheel", wheel, lit(Vec4(1)),
                 {(w % 2) ? 0.9f : -0.9f, 0.0f, (w / 2) ? 1.3f : -1.3f}, &car)
                .set_layer(8);
        Node& blob = create_node("Shadow", &car);
        // The projector hangs 3 m above the car's origin and looks straight down. From y 3.4 its
        // far clip of 6 reaches y -2.6, below the ground under the car.
        blob.transform().set_local_position({0, 3, 0});
        blob.transform().set_local_euler_angles({90, 0, 0});
        auto& p = blob.add_component<Projector>();
        p.orthographic = true;
        p.orthographic_size = 2.5f;
        p.far_clip = 6;
        p.material = shadow;
        // Keeps the shadow off the cars, which lie between projector and ground. It works by
        // layer, so every car part above is put on layer 8.
        p.ignore_layers = 1u << 8;
        for (float x : {-0.6f, 0.6f}) {
            Node& lamp = create_node("Lamp", &car);
            lamp.transform().set_local_position({x, 0.6f, 2.2f});
            auto& l = lamp.add_component<Light>();
            l.type = LightType::Spot;
            l.range = 20;
            l.spot_angle = 60;
        }
    }

    // Fences along both sides of the track.
    std::vector<Vec3> left, right;
    // 61 points from z -40 to 110. Both sides use the same sine, so the fences sway together and
    // stay 40 m apart.
    for (int i = 0; i <= 60; ++i) {
        const float z = -40.0f + i * 2.5f;
        left.push_back({-20 + std::sin(z * 0.05f) * 4, 0, z});
        right.push_back({20 + std::sin(z * 0.05f) * 4, 0, z});
    }
    auto fence = lit({0.8f, 0.8f, 0.8f, 1});
    // The fences are thin strips without a back of their own, so both faces must be drawn to be
    // seen from either side.
    fence->double_sided = true;
    show("Fence L", mb::ribbon(left, 1.2f, {.upright = true}), fence, {});
    show("Fence R", mb::ribbon(right, 1.2f, {.upright = true}), fence, {});

    for (int i = 0; i < 4; ++i) {
        Node& smoke = create_node("Smoke");
        smoke.transform().set_position({i * 6.0f - 9, 0.3f, 2});
        smoke.transform().set_euler_angles({-90, 0, 0});
        auto& ps = smoke.add_component<ParticleSystem>();
        // With a lifetime of 2 s this settles at about 80 live particles per emitter, 320 over the
        // four.
        ps.rate_over_time = 40;
        ps.start_lifetime = 2.0f;
        ps.start_speed = 1.5f;
        ps.start_size = {0.5f, 1.0f};
        // Fixed seeds repeat the same smoke in every run, while each emitter gets a different one.
        ps.random_seed = 11 + i;
    }
}

// Harness and renderer for one benchmark run. The engine inside h owns the renderer, so the raw
// pointer is valid only as long as h lives.
struct Scene {
    test::Harness h;
    Renderer* renderer;
    explicit Scene(Renderer::Output output) : h(test::bare()) {
        Screen::set_size(1280, 720);
        // The renderer joins the engine before the scene loads, so it is there for the warm-up
        // frames that do the uploads.
        renderer = &h.engine().add_subsystem(std::make_unique<Renderer>(output));
        renderer->set_draw_every_frame(true);
        h.load_scene("Race", build_race_scene);
        h.frames(30);  // uploads done, smoke streams full
    }
    // Queues twenty rectangles, 20 wide and 30 apart, for the coming frame. The benchmarks call it
    // before each timed frame; the warm-up frames run without it.
    void hud() {
        for (int i = 0; i < 20; ++i)
            DrawList2D::current()->add_rect({20.0f + i * 30, 20}, {40.0f + i * 30, 60},
                                            {1, 1, 1, 0.5f});
    }
};

void BM_RenderFrameOffscreen(benchmark::State& state) {
    Scene scene(Renderer::Output::Offscreen);
    // Without working offscreen output the timings would mean nothing, so the run is reported as
    // skipped before any frame is timed.
    if (!scene.renderer->draws()) {
        state.SkipWithError("offscreen drawing is not available");
        return;
    }
    // Declared outside the loop so that one image serves every read-back.
    FrameImage image;
    bench::FrameTimes times;
    for (auto _ : state) {
        times.time([&] {
            scene.hud();
            scene.h.frames(1);
            scene.renderer->read_pixels(image);  // waits for the frame to finish
        });
        benchmark::DoNotOptimize(image.rgba.data());
    }
    times.report(state, true);
    state.counters["triangles"] =
        static_cast<double>(scene.renderer->last_frame().triangle_count());
    state.counters["objects"] = static_cast<double>(scene.renderer->last_frame().objects.size());
}
BENCHMARK(BM_RenderFrameOffscreen)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_RenderFrameNullBackend(benchmark::State& state) {
    Scene scene(Renderer::Output::Null);
    bench::FrameTimes times;
    for (auto _ : state) {
        times.time([&] {
            scene.hud();
            scene.h.frames(1);
        });
    }
    // Passing false leaves out the GL counters, since this output is timed without drawing.
    times.report(state, false);
    state.counters["triangles"] =
        static_cast<double>(scene.renderer->last_frame().triangle_count());
}
BENCHMARK(BM_RenderFrameNullBackend)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
