#pragma once
// The command line of the game's executable.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"

namespace engine {

struct AppOptions {
    bool help = false;
    bool headless = false;
    std::string scene;
    int frames = -1;
    double seconds = -1;
    std::filesystem::path data_dir;
    std::uint64_t seed = 1;
    /// Saved keys written before the first scene loads, typed by their form.
    std::vector<std::pair<std::string, PrefValue>> sets;
    std::filesystem::path report;
    /// --press NAME@S: UI buttons to press by their node's name, at S seconds of the run's clock.
    std::vector<std::pair<std::string, double>> presses;
    LogLevel log_level = LogLevel::Info;
    std::filesystem::path screenshot;
    int width = 1280;
    int height = 800;
    bool fullscreen = false;
    /// Options the game itself reads: "level", "autodrive", "offline", "language", "ads".
    std::map<std::string, std::string, std::less<>> game;
};

/// Parses argv; false with a one-line reason in `error` when an option is wrong.
bool parse_command_line(int argc, const char* const* argv, AppOptions& out, std::string& error);

/// The value of --set KEY=VALUE: 7 is an int, 7.5 a float, "text" (quoted) a string; anything
/// else is taken as a string as it stands. Nothing when a number is out of the range of its
/// type (an int form past the int range, a float form past the float range).
std::optional<PrefValue> parse_pref_value(const std::string& text);

/// The usage text of --help.
std::string usage();

/// $XDG_DATA_HOME/dustdrift, else ~/.local/share/dustdrift.
std::filesystem::path default_data_dir();

}  // namespace engine
