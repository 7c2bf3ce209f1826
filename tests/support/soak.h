#pragma once
// Races in a row in one process, as a player who finishes a race and presses Next on the result
// board (LEVEL 1 after the last level) plays them: every race reloads "PlayScene" through the
// game's own scene loading, driven by the waypoint autodrive. After each load the soak counts
// what the world and the engine hold (nodes, components, bodies, meshes, textures, clips, audio
// sources, cameras, timed calls, routines) and the heap in use; during each race it checks every
// car's state for NaN and counts error lines. What a long session leaks shows as counts or heap
// that grow from one visit of a level to the next.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace test {

/// What the engine holds at one moment.
struct Census {
    long nodes = 0, components = 0;
    long bodies = 0, colliders = 0, bullet_objects = 0, contact_pairs = 0;
    long meshes = 0, textures = 0, clips = 0;
    long audio_sources = 0, voices = 0, cameras = 0, canvases = 0;
    long timed_calls = 0, routines = 0;

    /// "name a -> b" for every count above its value in `before`; empty when none grew.
    std::string growth(const Census& before) const;
    /// One line of every count.
    std::string line() const;
};

struct RaceRecord {
    int index = 0;  // 1-based
    int level = 0;
    /// The result board opened; the waypoint driver passed the finish.
    bool board = false;
    bool finished = false;
    /// The race report's state at the end ("finished", "lost", ...).
    std::string state;
    int place = 0;
    double finish_seconds = -1;
    int frames = 0;
    /// How the race was left: "Next" or "Last" (the board's buttons), "Restart" (the pause
    /// panel's, after a loss), or "load" when no button got the next race going and the soak
    /// loaded it itself.
    std::string left_by;
    /// Right after the race's scene was built, before its first frame.
    Census loaded;
    /// Heap bytes in use (0 where the allocator cannot say) and resident set, KiB.
    std::int64_t heap_bytes = 0;
    long rss_kib = 0;
    int error_lines = 0;
    /// Frames in which some car's state held a NaN or infinity, and the first such value.
    int nan_frames = 0;
    std::string first_nan;
};

struct SoakOptions {
    int races = 200;
    /// The levels played in turn (1..15 by default).
    std::vector<int> levels;
    /// Build and draw every frame offscreen, so the renderer's GPU caches take part.
    bool draw = false;
    /// Seconds of game time a race may take before the soak moves on.
    double race_limit = 200;
    /// Called after each race.
    std::function<void(const RaceRecord&)> on_race;
};

struct SoakResult {
    std::vector<RaceRecord> races;
    int error_lines = 0;
    /// The first error lines, as written.
    std::vector<std::string> errors;
    double wall_seconds = 0;
};

class Soak {
public:
    explicit Soak(SoakOptions options);
    ~Soak();
    Soak(const Soak&) = delete;
    Soak& operator=(const Soak&) = delete;

    SoakResult run();
    engine::Engine& engine() { return *engine_; }

private:
    RaceRecord race(int index, int level);
    bool leave_race(RaceRecord& r, int next_level);
    bool click(const std::string& name, engine::Node* root = nullptr);
    bool wait_reload(const engine::Ref<engine::Node>& old);
    std::string race_state();
    int scan_cars(std::string& first);

    SoakOptions options_;
    std::filesystem::path data_dir_;
    std::unique_ptr<engine::Engine> engine_;
    int sink_ = -1;
    struct Errors;
    std::shared_ptr<Errors> errors_;
};

/// The census of the running engine now.
Census take_census(engine::Engine& engine);
/// Resident set of this process in KiB (0 when unknown).
long resident_kib();
/// Heap bytes in use (0 when the allocator cannot say, as under a sanitizer).
std::int64_t heap_in_use();

}  // namespace test
