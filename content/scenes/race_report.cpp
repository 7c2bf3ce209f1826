#include "content/scenes/race_report.h"

#include <optional>

#include "content/scenes/race_cars.h"
#include "engine/app/report.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/common/Tags.h"
#include "game/front_end/Career.h"
#include "game/player_car/DriftManager.h"
#include "game/race/ButtonsCode.h"
#include "game/race/RaceDirector.h"
#include "game/race/SelectLevel.h"

namespace content {
namespace {

std::optional<double> g_handover;

// The active entry of the level list, or -1.
int active_level_index(const SelectLevel& activator) {
    for (std::size_t i = 0; i < activator.Levels.size(); ++i)
        if (const engine::Node* n = activator.Levels[i].get(); n && n->active_self())
            return static_cast<int>(i);
    return -1;
}

nlohmann::json open_panels() {
    nlohmann::json out = nlohmann::json::array();
    const ButtonsCode* controller = ButtonsCode::carInstance.get();
    if (!controller) return out;
    for (const auto* link :
         {&controller->PausePannel, &controller->InternetAvaliability, &controller->LevelsPannel})
        if (const engine::Node* n = link->get(); n && n->active_in_tree()) out.push_back(n->name());
    return out;
}

// The running level's director, when it carries one.
const RaceDirector* running_director() {
    const RaceDirector* d = RaceDirector::current.get();
    return d && d->node().active_in_tree() ? d : nullptr;
}

nlohmann::json director() {
    const RaceDirector* d = running_director();
    return d ? nlohmann::json(d->ClassName()) : nlohmann::json(nullptr);
}

// The director's hand-over, or the race start's on a level without a director.
nlohmann::json handover() {
    if (const RaceDirector* d = running_director())
        return d->handoverTime ? nlohmann::json(*d->handoverTime) : nlohmann::json(nullptr);
    return g_handover ? nlohmann::json(*g_handover) : nlohmann::json(nullptr);
}

// The banked drift points while the drift scoring runs (the drift level), else nothing.
nlohmann::json drift_total() {
    const DriftManager* m = engine::find_first<DriftManager>(true);
    if (!m || !m->is_active_and_enabled()) return nullptr;
    return m->totalDriftScore;
}

nlohmann::json race_section() {
    if (!engine::Engine::try_current()) return nullptr;
    const SelectLevel* activator = SelectLevel::scoreInstance.get();
    if (!activator) return nullptr;
    const int index = active_level_index(*activator);
    nlohmann::json level = nullptr, level_object = nullptr;
    if (index >= 0) {
        level_object = activator->Levels[static_cast<std::size_t>(index)]->name();
        if (index < career::kLevelCount) level = index + 1;
    }
    return {{"level", level},
            {"level_object", level_object},
            {"director", director()},
            {"state", nullptr},
            {"time_scale", engine::Time::time_scale()},
            {"handover_s", handover()},
            {"clock_s", nullptr},
            {"place", nullptr},
            {"panels", open_panels()},
            {"drift_total", drift_total()},
            {"points", nullptr},
            {"cars", race_cars()}};
}

}  // namespace

void report_race() {
    g_handover.reset();
    engine::Report::add_section("race", race_section);
}

void note_handover(double game_seconds) { g_handover = game_seconds; }

}  // namespace content
