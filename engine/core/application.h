#pragma once
// Process-wide settings and requests the game makes of the application: quitting, the target
// frame rate, vertical sync and the quality level. The drivers read them.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

struct AppSettings {
    bool headless = true;
    bool quit_requested = false;
    int target_frame_rate = 60;  // -1: as fast as the display allows
    int vsync = 1;
    int quality_level = 2;
    int screen_width = 1280;
    int screen_height = 800;
    bool focused = true;
    std::filesystem::path data_dir;
    /// Options of the command line that the game reads ("autodrive", "level", "language"...).
    std::map<std::string, std::string, std::less<>> options;
};

class Application {
public:
    static void quit();
    static bool quit_requested();
    static void set_target_frame_rate(int fps);
    static int target_frame_rate();
    static void set_vsync(int count);
    static int vsync();
    static void set_quality_level(int level);
    static int quality_level();
    static bool headless();
    static const std::filesystem::path& data_dir();
    /// A command-line option's value ("" for a plain flag), or nothing when not given.
    static std::optional<std::string> option(std::string_view name);

    static AppSettings& settings();
    static void set_current(AppSettings* settings);
};

/// The size of the window (or of the offscreen frame) in pixels.
class Screen {
public:
    static int width();
    static int height();
    static void set_size(int width, int height);
};

}  // namespace engine
