// Races in a row in one process (200 by default, levels 1..15 in turn), each reloading the race
// scene through the result board's Next (or, after a loss, the result panel's Restart) as a
// player does, on the waypoint autodrive. Prints a line per race and a summary: resident memory
// and heap at races 1, 50, 100 and the last, the wall time, error lines, frames with a NaN in a
// car's state, and every count of what the engine holds that is higher on the last visit of a
// level than on its second. Exits with 1 when any of those shows a fault.
//
//   build/bench/bench_soak [--races N] [--levels 1,2,3] [--draw] [--quiet]
//
// --draw draws every frame offscreen (small frames) so the renderer's GPU caches take part.

#include "tests/support/soak.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>

#include "engine/core/log.h"

namespace {

double mib(double bytes) { return bytes / (1024.0 * 1024.0); }

bool parse(int argc, char** argv, test::SoakOptions& o, bool& quiet) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--races" && i + 1 < argc) {
            o.races = std::atoi(argv[++i]);
            if (o.races < 1) return false;
        } else if (a == "--levels" && i + 1 < argc) {
            std::stringstream in(argv[++i]);
            std::string n;
            while (std::getline(in, n, ',')) {
                const int level = std::atoi(n.c_str());
                if (level < 1 || level > 15) return false;
                o.levels.push_back(level);
            }
        } else if (a == "--draw") {
            o.draw = true;
        } else if (a == "--quiet") {
            quiet = true;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    test::SoakOptions options;
    bool quiet = false;
    if (!parse(argc, argv, options, quiet)) {
        std::fprintf(stderr,
                     "usage: bench_soak [--races N] [--levels 1,2,...] [--draw] [--quiet]\n");
        return 2;
    }
    engine::log::set_level(engine::LogLevel::Warning);
    options.on_race = [quiet](const test::RaceRecord& r) {
        if (quiet && r.index != 1 && r.index % 25 != 0) return;
        std::printf(
            "race %3d level %2d %-8s %-7s place %d frames %5d heap %6.1f MiB rss %6.1f MiB"
            " nodes %5ld meshes %5ld errors %d nan %d\n",
            r.index, r.level, r.state.c_str(), r.left_by.c_str(), r.place, r.frames,
            mib(r.heap_bytes), r.rss_kib / 1024.0, r.loaded.nodes, r.loaded.meshes, r.error_lines,
            r.nan_frames);
        std::fflush(stdout);
    };
    test::Soak soak(options);
    const test::SoakResult result = soak.run();
    const auto& races = result.races;

    std::printf("\nsoak: %zu races in %.1f s of wall time\n", races.size(), result.wall_seconds);
    for (int at : {1, 50, 100, 200, static_cast<int>(races.size())}) {
        if (at > static_cast<int>(races.size())) continue;
        const test::RaceRecord& r = races[static_cast<std::size_t>(at - 1)];
        std::printf("  after race %3d: rss %.1f MiB, heap %.1f MiB\n", at, r.rss_kib / 1024.0,
                    mib(r.heap_bytes));
    }

    bool ok = true;
    int nan_frames = 0, unfinished = 0, by_load = 0;
    for (const auto& r : races) {
        nan_frames += r.nan_frames;
        unfinished += r.finished ? 0 : 1;
        by_load += r.left_by == "load" ? 1 : 0;
        if (r.nan_frames > 0)
            std::printf("  race %d (level %d): %d frames with a NaN, first %s\n", r.index, r.level,
                        r.nan_frames, r.first_nan.c_str());
    }
    std::printf("  error lines: %d\n", result.error_lines);
    for (const auto& e : result.errors) std::printf("    %s\n", e.c_str());
    std::printf("  frames with a NaN in a car's state: %d\n", nan_frames);
    std::printf("  races the autodrive did not finish: %d; races started by the soak itself: %d\n",
                unfinished, by_load);
    ok = ok && result.error_lines == 0 && nan_frames == 0;

    // Second visit against last visit of each level: the first may fill caches that stay.
    std::map<int, const test::RaceRecord*> second, last;
    std::map<int, int> visits;
    for (const auto& r : races) {
        if (++visits[r.level] == 2) second[r.level] = &r;
        last[r.level] = &r;
    }
    for (const auto& [level, a] : second) {
        const test::RaceRecord* b = last[level];
        if (a == b) continue;
        const std::string d = b->loaded.growth(a->loaded);
        if (!d.empty()) {
            std::printf("  level %d, race %d against race %d: %s\n", level, b->index, a->index,
                        d.c_str());
            ok = false;
        }
    }
    // The heap on the last race against the second visit of its level, both taken at the
    // same point (the next race's scene just built).
    const test::RaceRecord& b = races.back();
    if (const auto it = second.find(b.level); it != second.end() && it->second != &b)
        std::printf("  heap from race %d to race %d (level %d both): %+.2f MiB\n",
                    it->second->index, b.index, b.level,
                    mib(static_cast<double>(b.heap_bytes - it->second->heap_bytes)));
    std::printf("soak: %s\n", ok ? "clean" : "FAULTS (see above)");
    return ok ? 0 : 1;
}
