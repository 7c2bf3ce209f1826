// One frame of a race on the whole engine as a headless run has it (physics, null rendering and
// audio, the frame loop, every car's controller, wheels, course tracker and driver): the player
// car and four computer-driven opponents on the loop course, and on a career course with four
// opponents (its terrain, fences, props and navigation mesh, the player on the waypoint driver).

#include <benchmark/benchmark.h>

#include "content/cars/car_models.h"
#include "content/cars/opponent.h"
#include "content/levels/course_drivers.h"
#include "engine/prefs/prefs.h"
#include "tests/support/course_race.h"
#include "tests/support/harness.h"
#include "tests/support/loop_course.h"

namespace {

void BM_RaceFramePlayerAndFourOpponents(benchmark::State& state) {
    test::Harness h;
    test::LoopCourse c;
    test::LoopCourseLayout layout;
    layout.opponents = 4;
    layout.playerOnGrid = true;
    h.load_scene("Loop", [&] { c = test::build_loop_course(layout); });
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

void BM_RaceFrameCareerLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    test::Harness h;
    const content::CourseLayout layout = test::race_on_course(h, level);
    for (int i = 0; i < 60 * 8; ++i) h.engine().frame(1.0 / 60.0);
    for (auto _ : state) h.engine().frame(1.0 / 60.0);
    state.counters["opponents"] = static_cast<double>(layout.opponents.size());
}
BENCHMARK(BM_RaceFrameCareerLevel)->Arg(7)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
