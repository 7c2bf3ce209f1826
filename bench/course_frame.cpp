// Whole-engine headless frames on the test course with 1, 5, 10 and 20 cars: the scene, its HUD,
// every car's controller, wheels and sounds and the physics world, on the null renderer. Every
// car drives in a circle on the grass field, well apart from the others, so the timed frames are
// cars on the ground doing what they do in a race, not cars that have left the course and fall.
// The renderer is set up as in a headless run without a screenshot.
//
// Under callgrind, count a fixed run of timed frames alone (here 600 frames of 5 cars):
//   valgrind --tool=callgrind --toggle-collect='*timed_frame*' bench/bench_course_frame
//       --fixed=5,600
// and divide the instructions by the frames.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/cars/car_models.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "game/common/ObjectNames.h"
#include "game/common/SceneNames.h"
#include "game/player_car/DriverInput.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "tests/support/harness.h"

namespace {

// Half throttle and full lock: a steady circle of a few metres a lap at moderate speed.
DriverInput circling() {
    DriverInput in;
    in.gas = 0.5f;
    in.steer = 1;
    return in;
}

class CircleCourse {
public:
    explicit CircleCourse(int cars) {
        // As the headless game runs without a screenshot: nothing draws or reads a frame.
        h.engine().subsystem<engine::Renderer>()->set_build_frames(false);
        h.load_scene(scenes::TestCourse);
        // The extra cars stand in a row on the open grass west of the straight, 80 m apart.
        for (int n = 1; n < cars; ++n) {
            const float z = 900 + 80.0f * static_cast<float>(n);
            content::build_car(1 + n % 7, "Bench Car " + std::to_string(n), {-300, 0.05f, z},
                               engine::Quat(1, 0, 0, 0));
        }
        h.frames(1);
        for (auto* c : engine::find_all<Olvex_CarControllerV3>()) {
            c->scriptDriven = true;
            controllers.push_back(c);
        }
        // The engine starts in a second; then the cars settle into their circles.
        for (int i = 0; i < 6 * 60; ++i) frame();
    }

    void frame() {
        const DriverInput in = circling();
        for (auto* c : controllers) c->Drive(DriverInput::Driver::Script, in);
        h.engine().frame(1.0 / 60.0);
    }

    /// Cars whose body is not near the ground or that stand still: a benchmark whose cars
    /// fell or stalled measures something else.
    int cars_off_course() const {
        int off = 0;
        for (auto* c : controllers) {
            const float y = c->node().transform().position().y;
            if (y < -1 || y > 20 || std::abs(c->speed) < 5) ++off;
        }
        return off;
    }

    test::Harness h;
    std::vector<Olvex_CarControllerV3*> controllers;
};

long timed_frames = 0;

// Kept out of line so callgrind can count the timed frames alone.
[[gnu::noinline]] void timed_frame(CircleCourse& course) {
    course.frame();
    ++timed_frames;
}

void BM_CourseFrame(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    CircleCourse course(cars);
    for (auto _ : state) timed_frame(course);
    state.counters["cars"] = static_cast<double>(course.controllers.size());
    state.counters["off_course"] = course.cars_off_course();
    if (course.cars_off_course() > 0) state.SkipWithError("cars left the course or stalled");
}
BENCHMARK(BM_CourseFrame)->Arg(1)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    int cars = 0, frames = 0;
    if (argc == 2 && std::sscanf(argv[1], "--fixed=%d,%d", &cars, &frames) == 2) {
        CircleCourse course(cars);
        for (int i = 0; i < frames; ++i) timed_frame(course);
        std::fprintf(stderr, "timed frames: %ld, cars off course: %d\n", timed_frames,
                     course.cars_off_course());
        // Where each car ended: a change to the frame's cost must leave these as they were.
        for (auto* c : course.controllers) {
            const engine::Vec3 p = c->node().transform().position();
            std::fprintf(stderr, "%s at %.4f %.4f %.4f, %.3f km/h\n", c->node().name().c_str(), p.x,
                         p.y, p.z, c->speed);
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    std::fprintf(stderr, "timed frames: %ld\n", timed_frames);
    return 0;
}
