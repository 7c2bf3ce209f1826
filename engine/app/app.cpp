#include "engine/app/app.h"

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "engine/app/command_line.h"
#include "engine/app/driver.h"
#include "engine/app/press_schedule.h"
#include "engine/app/report.h"
#include "engine/app/subsystems.h"
#include "engine/core/engine.h"
#include "engine/core/file_output.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

bool has_display() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(name);
        if (v && *v) return true;
    }
    return false;
}

void write_saved_key(const std::string& key, const PrefValue& value) {
    if (auto* i = std::get_if<int>(&value)) Prefs::set_int(key, *i);
    if (auto* f = std::get_if<float>(&value)) Prefs::set_float(key, *f);
    if (auto* s = std::get_if<std::string>(&value)) Prefs::set_string(key, *s);
}

bool save_screenshot(Engine& engine, const std::filesystem::path& file) {
    for (auto* s : engine.subsystems())
        if (s->save_screenshot(file)) return true;
    log::error("the screenshot " + file.string() + " was not written");
    return false;
}

// Saved keys and names are the player's bytes and need not be UTF-8: such text is written with
// U+FFFD in place of the bad bytes rather than ending the run. The file is written whole or not
// at all, so a failed write never leaves the last good report truncated.
bool write_report(Engine& engine, const std::filesystem::path& file, double wall) {
    const std::string text =
        Report::build(engine, wall).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) +
        "\n";
    std::string error;
    if (write_whole_file(file, text, error)) return true;
    log::error(cat("cannot write the report ", file.string(), ": ", error));
    return false;
}

}  // namespace

int run_app(int argc, const char* const* argv, const AppSetup& setup) {
    AppOptions options;
    std::string error;
    if (!parse_command_line(argc, argv, options, error)) {
        std::cerr << "dustdrift: " << error << "\n";
        return 2;
    }
    if (options.help) {
        std::cout << usage() << std::flush;
        return std::cout ? 0 : 1;
    }
    log::set_level(options.log_level);

    bool windowed = !options.headless;
    if (windowed && !has_display()) {
        log::info("no display found: running headless (run with --headless to skip this check)");
        windowed = false;
    }
    std::unique_ptr<Driver> driver = windowed ? make_window_driver() : nullptr;
    if (windowed && !driver) {
        log::info("this build cannot open a window: running headless");
        windowed = false;
    }
    if (!driver) driver = make_headless_driver();

    EngineConfig config;
    config.data_dir = options.data_dir.empty() ? default_data_dir() : options.data_dir;
    config.seed = options.seed;
    config.headless = !windowed;
    config.offscreen_frames = !windowed && !options.screenshot.empty();
    Engine engine(config);
    engine.settings().options = options.game;
    Screen::set_size(options.width, options.height);

    install_subsystems(engine);
    // Headless without a screenshot nothing draws or reads a frame.
    if (!windowed && options.screenshot.empty())
        if (auto* renderer = engine.subsystem<Renderer>()) renderer->set_build_frames(false);
    if (setup.register_content) setup.register_content(engine);

    // Every option is checked before the first saved key is written: a run refused here leaves
    // the store as it was.
    const std::string scene = options.scene.empty() ? setup.first_scene : options.scene;
    if (!engine.scenes().has_scene(scene)) {
        std::cerr << "dustdrift: there is no scene \"" << scene << "\"\n";
        return 2;
    }
    for (const auto& [key, value] : options.sets) write_saved_key(key, value);
    engine.scenes().load_now(engine.world(), scene);

    PressSchedule presses(engine, options.presses);
    const auto start = std::chrono::steady_clock::now();
    int status = driver->run(engine, options);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    if (!options.screenshot.empty() && !save_screenshot(engine, options.screenshot)) status = 1;
    // A headless run is a test or a CI job: progress it could not save makes it fail.
    if (!engine.prefs().save_for_exit() && !windowed && status == 0) status = 1;
    if (!options.report.empty() && !write_report(engine, options.report, wall)) status = 1;
    return status;
}

}  // namespace engine
