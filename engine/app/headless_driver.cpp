/*
 * Steps the engine in fixed slices with no waiting, so a run's length depends on its limits and
 * not on the machine's speed.
 */
#include <limits>

#include "engine/app/command_line.h"
#include "engine/app/driver.h"
#include "engine/core/engine.h"

namespace engine {
namespace {

constexpr int kDefaultFrames = 600;
constexpr double kFrameTime = 1.0 / 60.0;

class HeadlessDriver : public Driver {
public:
    int run(Engine& engine, const AppOptions& options) override {
        // A negative count means no frame limit: `seconds` alone then ends the run, or with
        // neither set, 600 frames (10 s of clock).
        long long frames = options.frames;
        if (frames < 0)
            frames = options.seconds >= 0 ? std::numeric_limits<long long>::max() : kDefaultFrames;
        // The margin absorbs rounding in the summed 1/60 steps, which could otherwise cost an
        // extra frame.
        const double until =
            options.seconds >= 0 ? options.seconds - 1e-9 : std::numeric_limits<double>::infinity();
        // `--seconds` counts the run's clock, as the window driver does.
        for (long long i = 0; i < frames && engine.time().real_time < until; ++i) {
            if (engine.settings().quit_requested) break;
            engine.frame(kFrameTime);
        }
        return 0;
    }
};

}  // namespace

std::unique_ptr<Driver> make_headless_driver() { return std::make_unique<HeadlessDriver>(); }

}  // namespace engine
