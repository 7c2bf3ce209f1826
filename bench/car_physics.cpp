// Physics steps per second on the test course with the player car and four more cars driving
// down the straight: every car's controller, wheels and the physics world, one step a frame.

#include <benchmark/benchmark.h>

#include "content/cars/car_models.h"
#include "engine/prefs/prefs.h"
#include "game/common/SceneNames.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_MobileButtons.h"
#include "tests/support/harness.h"

namespace {

void BM_TestCoursePhysicsStep(benchmark::State& state) {
    test::Harness h;
    h.load_scene(scenes::TestCourse);
    engine::find_first<Olvex_MobileButtons>()->set_enabled(false);
    for (int n = 2; n <= 5; ++n) {
        const float x = -9 + 4.5f * static_cast<float>(n - 2);
        content::build_car(n, "Car " + std::to_string(n), {x, 0.05f, -40},
                           engine::Quat(1, 0, 0, 0));
    }
    h.frames(2, 0.02);
    auto cars = engine::find_all<Olvex_CarControllerV3>();
    for (int i = 0; i < 100; ++i) {  // engines start, cars roll off
        for (auto* c : cars) c->gasInput = 1;
        h.frames(1, 0.02);
    }
    for (auto _ : state) {
        for (auto* c : cars) c->gasInput = 1;
        h.engine().frame(0.02);
    }
    state.counters["steps_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cars"] = static_cast<double>(cars.size());
}
BENCHMARK(BM_TestCoursePhysicsStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
