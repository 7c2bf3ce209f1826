#pragma once
// The JSON summary a run writes with --report: the scene, frames, simulated and wall seconds,
// error lines, every saved key, and the sections that parts of the game add (the player car's
// speed and gear, say).

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class Engine;

class Report {
public:
    /// Adds (or replaces) a section of the running engine's report, made at exit by `make`; a
    /// null json leaves it out. With no engine running it is an error line.
    static void add_section(std::string name, std::function<nlohmann::json()> make);
    static void remove_section(const std::string& name);
    static void clear_sections();
    /// The whole summary of `engine` now.
    static nlohmann::json build(Engine& engine, double wall_seconds);
};

}  // namespace engine
