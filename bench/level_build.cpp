// Building a career course at scene load: the course builder's work for each level (terrain,
// road, fences, props, opponents' cars) and the first frame after it, which builds the
// opponents' navigation mesh; and the whole race scene's load with each level. The largest
// level must build in under 0.3 s.

#include <benchmark/benchmark.h>

#include "content/levels/levels.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"
#include "tests/support/harness.h"

namespace {

void BM_BuildLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    test::Harness h;
    for (auto _ : state) {
        h.load_scene("LevelBuild", [level] {
            const content::CourseTable& t = content::level_table(level);
            content::build_level(level, engine::create_node(t.rootName));
        });
        h.frames(1);  // the first frame builds the navigation mesh
    }
    state.SetLabel(content::level_table(level).rootName);
}
BENCHMARK(BM_BuildLevel)->DenseRange(0, content::kCareerLevels)->Unit(benchmark::kMillisecond);

// The whole race scene's load with that level: its HUD, panels and car as well as the course.
void BM_LoadPlaySceneWithLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    test::Harness h;
    engine::Prefs::set_int(keys::EndTutorial, 1);
    engine::Prefs::set_int(keys::StartRace, level);
    for (auto _ : state) {
        h.load_scene("PlayScene");
        h.frames(1);
    }
    state.SetLabel(content::level_table(level).rootName);
}
BENCHMARK(BM_LoadPlaySceneWithLevel)
    ->DenseRange(1, content::kCareerLevels)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
