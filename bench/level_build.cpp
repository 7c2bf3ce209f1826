// Building a career course at scene load: the course builder's work for each level (terrain,
// road, fences, props, opponents' cars) and the first frame after it, which builds the
// opponents' navigation mesh. The largest level must load in under 0.3 s.

#include <benchmark/benchmark.h>

#include "content/levels/levels.h"
#include "engine/core/scene.h"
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

}  // namespace

BENCHMARK_MAIN();
