#pragma once
// Per-frame figures of a rendered frame: the main thread's CPU time (what the game and the
// driver's front end cost this thread) and the frame's wall time (until its pixels are read
// back, so the rasteriser's threads are waited for), each as the median over the timed frames;
// the CPU time of the process's other threads (the rasteriser's, workers_ms), which a busy
// machine stretches less than it stretches the wall time; and the GL calls a frame makes.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/render/gl/call_counter.h"

namespace bench {

class FrameTimes {
public:
    FrameTimes() { engine::gl::start_counting_calls(); }

    /// Runs `frame` once, timed.
    template <class F>
    void time(F&& frame) {
        engine::gl::reset_counted_calls();
        const double cpu0 = thread_ms();
        const double all0 = process_ms();
        const auto wall0 = std::chrono::steady_clock::now();
        frame();
        const auto wall1 = std::chrono::steady_clock::now();
        const double main = thread_ms() - cpu0;
        main_.push_back(main);
        workers_.push_back(process_ms() - all0 - main);
        wall_.push_back(std::chrono::duration<double, std::milli>(wall1 - wall0).count());
        calls_ = engine::gl::counted_calls();
        draws_ = engine::gl::counted_draws();
    }

    /// The medians as counters (milliseconds), with the last frame's GL calls.
    void report(benchmark::State& state, bool gl) {
        state.counters["main_ms"] = median(main_);
        state.counters["wall_ms"] = median(wall_);
        state.counters["workers_ms"] = median(workers_);
        if (!gl) return;
        state.counters["gl_calls"] = static_cast<double>(calls_);
        state.counters["gl_draws"] = static_cast<double>(draws_);
    }

private:
    static double clock_ms(clockid_t clock) {
        timespec t{};
        clock_gettime(clock, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
    }
    static double thread_ms() { return clock_ms(CLOCK_THREAD_CPUTIME_ID); }
    static double process_ms() { return clock_ms(CLOCK_PROCESS_CPUTIME_ID); }
    static double median(std::vector<double> v) {
        if (v.empty()) return 0;
        const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
        std::nth_element(v.begin(), mid, v.end());
        return *mid;
    }
    std::vector<double> main_, wall_, workers_;
    std::int64_t calls_ = 0, draws_ = 0;
};

}  // namespace bench
