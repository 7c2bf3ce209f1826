#pragma once
// The test harness: an engine with a temporary data directory, the game's content registered,
// and helpers to build fixtures, step frames or seconds and read saved keys. Error lines fail
// the test unless the test announced them with expect_error().

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"

namespace test {

struct HarnessOptions {
    /// Register the game's scenes, assets and templates.
    bool content = true;
    /// Install the engine's subsystems (physics, rendering, audio, UI, input, services).
    bool subsystems = true;
    std::uint64_t seed = 1;
    /// The engine's configuration: no window, and frames drawable offscreen or not.
    bool headless = true;
    bool offscreen_frames = false;
    /// Reuse a data directory (kept after the harness); empty makes a fresh temporary one.
    std::filesystem::path data_dir;
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::World& world() { return engine_->world(); }
    const std::filesystem::path& data_dir() const { return data_dir_; }

    /// Runs `n` frames of 1/60 s (or `dt`).
    void frames(int n, double dt = 1.0 / 60.0);
    /// Runs frames of 1/60 s until `seconds` have passed.
    void seconds(double seconds, double dt = 1.0 / 60.0);
    /// Builds a fixture as one activation batch (as a scene load would).
    void build(const std::function<void()>& fixture);
    /// Registers `builder` as scene `name` and loads it now.
    void load_scene(const std::string& name, std::function<void()> builder);
    /// Loads a registered scene now.
    void load_scene(const std::string& name);

    /// The next error line containing `fragment` is expected (and does not fail the test).
    void expect_error(std::string fragment);
    /// Expected errors that never came; checked at the end of the test too.
    std::vector<std::string> unmet_errors() const;

    int pref_int(std::string_view key, int def = 0) const {
        return engine::Prefs::get_int(key, def);
    }
    float pref_float(std::string_view key, float def = 0) const {
        return engine::Prefs::get_float(key, def);
    }
    std::string pref_string(std::string_view key, std::string_view def = "") const {
        return engine::Prefs::get_string(key, def);
    }

private:
    struct ErrorWatch;
    std::shared_ptr<ErrorWatch> watch_;
    int sink_ = -1;
    std::filesystem::path data_dir_;
    bool owns_dir_ = false;
    std::unique_ptr<engine::Engine> engine_;
};

/// Options of a bare harness: none of the game's content and, unless `subsystems`, none of the
/// engine's subsystems either, for fixtures that build or install what they test themselves.
HarnessOptions bare(bool subsystems = false);
/// A bare harness with the engine's subsystems installed.
inline HarnessOptions no_content() { return bare(true); }

/// A fresh empty directory under the system temp directory.
std::filesystem::path make_temp_dir(std::string_view prefix);

}  // namespace test
