// One rendered frame of each environment (city by night, city by day, desert) and of the test
// course at 1280 x 800, seen from the chase camera on the start grid with the HUD: drawn
// offscreen and read back, and the same frame with the null backend (the cost of the rest of the
// frame). A frame must fit the 16.7 ms budget of 60 frames a second. Each reports the median
// main-thread time (main_ms) and wall time (wall_ms) of its frames, and a frame's GL calls.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/frame_timing.h"
#include "engine/core/application.h"
#include "engine/prefs/prefs.h"
#include "engine/render/frame_image.h"
#include "engine/render/renderer.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneNames.h"
#include "tests/support/harness.h"

namespace {

struct CourseView {
    test::Harness h;
    engine::Renderer* renderer = nullptr;
    // Career level `level` (1..15), or the test course for 0.
    CourseView(int level, bool offscreen) : h(options(offscreen)) {
        engine::Screen::set_size(1280, 800);
        renderer = engine::Renderer::current();
        renderer->set_draw_every_frame(true);
        if (level > 0) {
            engine::Prefs::set_int(keys::StartRace, level);
            h.load_scene("CourseTest");
        } else {
            h.load_scene(scenes::TestCourse);
        }
        h.frames(30);  // uploads done, the camera settled behind the car
    }
    static test::HarnessOptions options(bool offscreen) {
        test::HarnessOptions o;
        o.offscreen_frames = offscreen;
        return o;
    }
};

// The test course (0) and levels 1, 2 and 3: night, day and desert.
void label(benchmark::State& state) {
    static const char* names[] = {"test course", "city by night", "city by day", "desert"};
    state.SetLabel(names[state.range(0)]);
}

void BM_CourseFrameOffscreen(benchmark::State& state) {
    CourseView view(static_cast<int>(state.range(0)), true);
    if (!view.renderer || !view.renderer->draws()) {
        state.SkipWithError("offscreen drawing is not available");
        return;
    }
    engine::FrameImage image;
    bench::FrameTimes times;
    for (auto _ : state) {
        times.time([&] {
            view.h.frames(1);
            view.renderer->read_pixels(image);  // waits for the frame to finish
        });
        benchmark::DoNotOptimize(image.rgba.data());
    }
    label(state);
    times.report(state, true);
    state.counters["triangles"] = static_cast<double>(view.renderer->last_frame().triangle_count());
    state.counters["objects"] = static_cast<double>(view.renderer->last_frame().objects.size());
}
BENCHMARK(BM_CourseFrameOffscreen)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CourseFrameNullBackend(benchmark::State& state) {
    CourseView view(static_cast<int>(state.range(0)), false);
    bench::FrameTimes times;
    for (auto _ : state) times.time([&] { view.h.frames(1); });
    label(state);
    times.report(state, false);
    state.counters["triangles"] = static_cast<double>(view.renderer->last_frame().triangle_count());
}
BENCHMARK(BM_CourseFrameNullBackend)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
