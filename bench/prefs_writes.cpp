// Cost of the end-of-frame commit of saved keys: a frame of N changes written in one
// transaction to a real file, and a frame that changes nothing.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/prefs/prefs_store.h"

namespace {

std::filesystem::path temp_store_dir() {
    std::random_device rd;
    return std::filesystem::temp_directory_path() /
           ("dd_prefs_bench_" + std::to_string(rd()) + "_" + std::to_string(rd()));
}

std::vector<std::string> make_keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("Level" + std::to_string(i) + "_BestTime");
    return keys;
}

// The three kinds in turn, so every frame writes ints, floats and strings alike.
void write_frame(engine::PrefsStore& store, const std::vector<std::string>& keys, int n) {
    for (size_t i = 0; i < keys.size(); ++i) {
        switch (i % 3) {
            case 0: store.set_int(keys[i], n); break;
            case 1: store.set_float(keys[i], static_cast<float>(n) * 0.5f); break;
            default: store.set_string(keys[i], std::to_string(n)); break;
        }
    }
}

void run_frames(benchmark::State& state, bool change_each_frame) {
    std::filesystem::path dir = temp_store_dir();
    {
        engine::PrefsStore store(dir / "prefs.db");
        std::vector<std::string> keys = make_keys(static_cast<int>(state.range(0)));
        write_frame(store, keys, 0);
        store.commit();
        int n = 0;
        for (auto _ : state) {
            write_frame(store, keys, change_each_frame ? ++n : 0);
            store.commit();
        }
        state.SetItemsProcessed(state.iterations() * state.range(0));
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void BM_PrefsFrameCommit(benchmark::State& state) { run_frames(state, true); }
void BM_PrefsFrameUnchanged(benchmark::State& state) { run_frames(state, false); }

}  // namespace

BENCHMARK(BM_PrefsFrameCommit)->Arg(1)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrefsFrameUnchanged)->Arg(1)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
