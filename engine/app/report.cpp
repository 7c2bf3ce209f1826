/*
 * Gathers a run's figures into one JSON object. The extra sections live in the running engine as
 * callables, and build() calls them only when the summary is made, so they show the state at that
 * moment and whatever they capture must still be alive then.
 */
#include "engine/app/report.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"

namespace engine {

void Report::add_section(std::string name, std::function<nlohmann::json()> make) {
    Engine* engine = Engine::try_current();
    if (!engine) {
        log::error("Report.add_section(\"" + name + "\"): no engine is running");
        return;
    }
    engine->report_sections().add(std::move(name), std::move(make));
}

// Without a running engine this does nothing and logs nothing, unlike add_section().
void Report::remove_section(const std::string& name) {
    if (Engine* engine = Engine::try_current()) engine->report_sections().remove(name);
}

void Report::clear_sections() {
    if (Engine* engine = Engine::try_current()) engine->report_sections().clear();
}

nlohmann::json Report::build(Engine& engine, double wall_seconds) {
    nlohmann::json out;
    out["scene"] = engine.scenes().active_scene_name();
    out["frames"] = engine.time().frame_count;
    out["simulated_seconds"] = engine.time().real_time;
    out["game_seconds"] = engine.time().time;
    out["wall_seconds"] = wall_seconds;
    out["error_lines"] = log::error_count();
    // Starts as an object so that a run with no saved keys reports {} and not null.
    nlohmann::json keys = nlohmann::json::object();
    for (const auto& [key, value] : engine.prefs().all())
        std::visit([&](const auto& v) { keys[key] = v; }, value);
    out["saved_keys"] = keys;
    // Sections go in last, so one named like a figure above, "frames" say, replaces it.
    for (const auto& [name, make] : engine.report_sections().all()) {
        nlohmann::json section = make();
        if (!section.is_null()) out[name] = section;
    }
    return out;
}

}  // namespace engine
