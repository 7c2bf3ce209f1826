#include "content/scenes/race_report.h"

#include <optional>

#include "content/levels/finish_gates.h"
#include "content/levels/result_board.h"
#include "content/scenes/race_cars.h"
#include "engine/app/report.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/common/Tags.h"
#include "game/front_end/Career.h"
#include "game/front_end/SettingScript.h"
#include "game/player_car/DriftManager.h"
#include "game/player_car/GameOverPlayerFall.h"
#include "game/race/ButtonsCode.h"
#include "game/race/CheckPoints_Time.h"
#include "game/race/CheckPoints_Time_C10.h"
#include "game/race/GameTime.h"
#include "game/race/NextCode.h"
#include "game/race/RaceDirector.h"
#include "game/race/SelectLevel.h"
#include "game/race/TimeTOEliminate.h"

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
    // The pause panel's settings open over it.
    for (const auto* settings : engine::find_all<SettingScript>())
        out.push_back(settings->node().name());
    for (const std::string& name : finish_panels()) out.push_back(name);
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

// The level's clock or rule timer: its seconds left while it runs, and its win and lose parts,
// which stay readable after the race ends and the clock stops.
struct RaceClock {
    std::optional<int> seconds;
    const engine::Node* win = nullptr;
    const engine::Node* lose = nullptr;
};

template <class Clock>
RaceClock clock_of(const Clock& c, const engine::Node* win, const engine::Node* lose) {
    RaceClock out{std::nullopt, win, lose};
    if (c.is_active_and_enabled()) out.seconds = c.Seconds;
    return out;
}

std::optional<RaceClock> race_clock() {
    if (const GameTime* c = GameTime::timeInstance.get())
        return clock_of(*c, c->winPanel.get(), c->loosPanel.get());
    if (const auto* c = engine::find_first<CheckPoints_Time>(true))
        return clock_of(*c, c->Win.get(), c->Lose.get());
    if (const auto* c = engine::find_first<CheckPoints_Time_C10>(true))
        return clock_of(*c, c->Win.get(), c->Lose.get());
    if (const auto* c = engine::find_first<TimeTOEliminate>(true))
        return clock_of(*c, c->Win.get(), c->Loose.get());
    if (const auto* c = engine::find_first<GameTime>(true))
        return clock_of(*c, c->winPanel.get(), c->loosPanel.get());
    return std::nullopt;
}

nlohmann::json clock_seconds(const std::optional<RaceClock>& clock) {
    return clock && clock->seconds ? nlohmann::json(*clock->seconds) : nlohmann::json(nullptr);
}

bool shown(const engine::Node* n) { return n && n->active_in_tree(); }

// Lost or finished once the clock shows its result; before the hand-over the start chain runs.
nlohmann::json race_state(const std::optional<RaceClock>& clock) {
    // The finish line's result comes first: a gate stops the clock and shows its own panel.
    if (const std::string outcome = finish_outcome(); !outcome.empty()) return outcome;
    // A fall off the course ends the race on its own game-over panel, the clock stopped.
    if (const auto* fall = engine::find_first<GameOverPlayerFall>(true);
        fall && shown(fall->GameOver.get()))
        return "lost";
    if (clock && shown(clock->win)) return "finished";
    if (clock && shown(clock->lose)) return "lost";
    const nlohmann::json at = handover();
    return at.is_null() ? "intro" : "racing";
}

// The player's place once the finish line has shown the result.
nlohmann::json place() {
    if (finish_outcome().empty()) return nullptr;
    return NextCode::playerPosition;
}

// The race seconds of the cars over the line, in arrival order.
nlohmann::json arrivals(const SelectLevel& activator) {
    nlohmann::json out = nlohmann::json::array();
    for (int t : activator.playerCar) out.push_back(t);
    return out;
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
    const std::optional<RaceClock> clock = race_clock();
    return {{"level", level},
            {"level_object", level_object},
            {"director", director()},
            {"state", race_state(clock)},
            {"time_scale", engine::Time::time_scale()},
            {"handover_s", handover()},
            {"clock_s", clock_seconds(clock)},
            {"place", place()},
            {"arrivals_s", arrivals(*activator)},
            {"panels", open_panels()},
            {"drift_total", drift_total()},
            {"points", paid_result_points()},
            {"cars", race_cars()}};
}

}  // namespace

void report_race() {
    g_handover.reset();
    engine::Report::add_section("race", race_section);
}

void note_handover(double game_seconds) { g_handover = game_seconds; }

}  // namespace content
