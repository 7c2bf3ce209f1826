/*
 * Backs the static Application and Screen calls with one settings object. Each call looks up the
 * object last given to set_current, or a built-in fallback while there is none, so calls work
 * before any is set. Values written to the fallback are not carried over.
 */
#include "engine/core/application.h"

namespace engine {
namespace {
AppSettings g_fallback;
AppSettings* g_current = nullptr;
AppSettings& s() { return g_current ? *g_current : g_fallback; }
}  // namespace

void Application::quit() { s().quit_requested = true; }
bool Application::quit_requested() { return s().quit_requested; }
void Application::set_target_frame_rate(int fps) { s().target_frame_rate = fps; }
int Application::target_frame_rate() { return s().target_frame_rate; }
void Application::set_vsync(int count) { s().vsync = count < 0 ? 0 : count; }
int Application::vsync() { return s().vsync; }
// Negative levels are stored as 0; there is no upper limit here.
void Application::set_quality_level(int level) { s().quality_level = level < 0 ? 0 : level; }
int Application::quality_level() { return s().quality_level; }
bool Application::headless() { return s().headless; }
const std::filesystem::path& Application::data_dir() { return s().data_dir; }
std::optional<std::string> Application::option(std::string_view name) {
    auto it = s().options.find(name);
    if (it == s().options.end()) return std::nullopt;
    return it->second;
}
AppSettings& Application::settings() { return s(); }
// Keeps only the pointer, so the object must outlive its use; null returns to the fallback.
void Application::set_current(AppSettings* settings) { g_current = settings; }

int Screen::width() { return s().screen_width; }
int Screen::height() { return s().screen_height; }
void Screen::set_size(int width, int height) {
    // A size of 0 by 600 is stored as 1 by 600.
    s().screen_width = width > 0 ? width : 1;
    s().screen_height = height > 0 ? height : 1;
}

}  // namespace engine
