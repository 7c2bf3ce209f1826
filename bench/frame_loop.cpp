// The frame loop's own cost: frames of 10,000 components that each do a trivial update, and
// frames that write saved keys.

#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "tests/support/harness.h"

namespace {

// Times whole engine frames in a bare harness: one benchmark spreads counting components over
// nodes, the other changes saved keys before each frame. Scene and key setup stay outside the
// timed loops.
class Ticker : public engine::Component {
public:
    void on_frame() override { ++frames; }
    void on_physics_step() override { ++steps; }
    int frames = 0;
    int steps = 0;
};

using test::bare;

void BM_FrameWith10kComponents(benchmark::State& state) {
    test::Harness h(bare());
    const int per_node = static_cast<int>(state.range(0));
    h.build([&] {
        // The total stays at 10,000 as nodes fill up: 10,000 nodes of one component or 1,000 of
        // ten. per_node must divide 10,000, or the item count below is too high.
        for (int i = 0; i < 10000 / per_node; ++i) {
            engine::Node& n = engine::create_node(engine::cat("N", i));
            for (int c = 0; c < per_node; ++c) n.add_component<Ticker>();
        }
    });
    h.frames(1);
    for (auto _ : state) h.engine().frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWith10kComponents)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_FrameWithSavedKeyWrites(benchmark::State& state) {
    test::Harness h(bare());
    const int writes = static_cast<int>(state.range(0));
    std::vector<std::string> keys;
    for (int i = 0; i < writes; ++i) keys.push_back("Key" + std::to_string(i));
    int n = 0;
    for (auto _ : state) {
        // n is never reset, so each key gets a new value every frame; with no keys only the frame
        // is timed.
        for (const auto& k : keys) engine::Prefs::set_int(k, ++n);
        h.engine().frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_FrameWithSavedKeyWrites)->Arg(0)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
