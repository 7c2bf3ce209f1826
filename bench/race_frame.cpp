// One frame of a race: the player car and four computer-driven opponents lapping the loop
// course, on the whole engine as a headless run has it (physics, null rendering and audio, the
// frame loop, every car's controller, wheels, course tracker and driver).

#include <benchmark/benchmark.h>

#include "tests/support/harness.h"
#include "tests/support/loop_course.h"

namespace {

void BM_RaceFramePlayerAndFourOpponents(benchmark::State& state) {
    test::Harness h;
    test::LoopCourse c;
    test::LoopCourseSpec spec;
    spec.opponents = 4;
    spec.playerOnGrid = true;
    h.load_scene("Loop", [&] { c = test::build_loop_course(spec); });
    for (int i = 0; i < 60 * 8; ++i) {  // engines start, the field gets going
        test::steer_player_along(c);
        h.engine().frame(1.0 / 60.0);
    }
    for (auto _ : state) {
        test::steer_player_along(c);
        h.engine().frame(1.0 / 60.0);
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RaceFramePlayerAndFourOpponents)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
