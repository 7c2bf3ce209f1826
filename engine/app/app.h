#pragma once
// The executable's main: command line, engine, subsystems, content, the first scene, the
// driver, the screenshot and the report.

#include <functional>
#include <string>

namespace engine {

class Engine;

struct AppSetup {
    /// Registers the game's scenes, assets and templates.
    std::function<void(Engine&)> register_content;
    /// The scene a plain start opens.
    std::string first_scene;
    std::string title = "Dust Drift";
};

int run_app(int argc, const char* const* argv, const AppSetup& setup);

}  // namespace engine
