/*
 * Builds a level's clock and race-over panel and hooks the course into them. build_level_rules
 * takes the clock kind from level_clock, makes the canvas, clock host and result panel, and lets
 * one builder fill that clock's links. wire_course_rules comes after it, since it needs the
 * returned LevelRules: on level 3 it chains the checkpoints to the timer, and for any level it
 * gives the cars position badges. The clock label, the panel and the rankers start switched off.
 */
#include "content/levels/level_rules.h"

#include "content/hud/ui_kit.h"
#include "content/levels/course_builder.h"
#include "content/levels/course_materials.h"
#include "content/levels/race_clocks.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/race/CheckPointsCalculation.h"
#include "game/race/CheckPoints_Time.h"
#include "game/race/CheckPoints_Time_C10.h"
#include "game/race/CountUpClocks.h"
#include "game/race/GameTime.h"
#include "game/race/PositionManager.h"
#include "game/race/TimeTOEliminate.h"

namespace content {

namespace kit = ui_kit;
using engine::Node;
using engine::Text;

namespace {

constexpr int kRulesSortOrder = 4;
// The fence level's countdown: a lap of its course with some seconds to spare.
constexpr int kFenceLapSeconds = 120;
const engine::Vec4 kShade{0, 0, 0, 0.6f};
const engine::Vec4 kGold{1, 0.8f, 0.2f, 1};

Text* text_of(Node& n) { return n.get_component<Text>(); }

// Returns the node it switches off, so it can wrap a builder call.
Node& hidden(Node& n) {
    n.set_active(false);
    return n;
}

// The clock label at the top of the screen: the host of the level's clock.
Node& clock_label(Node& layer) {
    return hidden(kit::label(layer, "Clock", "", {640, 60}, {260, 60}, 40));
}

// Plain pointers to nodes and texts under the rules canvas, copied into whichever clock the level
// uses, so the struct itself need not outlive the build.
struct ResultPanel {
    Node* panel = nullptr;
    Text* title = nullptr;
    Node* win = nullptr;
    Node* lose = nullptr;
    Text* name = nullptr;
    Text* status = nullptr;
};

// The race-over panel: the title ("YOU LOSE", "You   Win"), a win and a lose part, and the
// player's row (name and result).
ResultPanel result_panel(Node& layer) {
    ResultPanel r;
    r.panel = &kit::backdrop(layer, "GameOver", kShade);
    r.title = text_of(kit::label(*r.panel, "LevelComplete", "", {640, 250}, {800, 80}, 56, kGold));
    r.win = &hidden(kit::layer(*r.panel, "Win"));
    r.lose = &hidden(kit::layer(*r.panel, "Lose"));
    r.name = text_of(kit::label(*r.panel, "Name", "", {560, 400}, {240, 50}, 32));
    r.status = text_of(kit::label(*r.panel, "Loose", "", {760, 400}, {200, 50}, 32));
    // The win and lose parts have switches of their own, so showing the panel alone shows neither
    // of them.
    hidden(*r.panel);
    return r;
}

// The time is drawn in the host's own Text, so the host has to be a label node.
void race_clock(Node& host, const ResultPanel& r, const RuleScene& s) {
    auto& clock = host.add_component<GameTime>();
    clock.DisplayTime = text_of(host);
    clock.LevelComplete_Text = r.title;
    clock.GameOverPanel = r.panel;
    clock.loosPanel = r.lose;
    clock.winPanel = r.win;
    clock.ControlButtons = s.controls;
    clock.Track1 = s.course;
}

void checkpoint_trial(Node& host, const ResultPanel& r, const RuleScene& s) {
    auto& clock = host.add_component<CheckPoints_Time>();
    clock.DisplayTime = text_of(host);
    clock.Level_Complete_Text = r.title;
    clock.Name = r.name;
    clock.Loose = r.status;
    clock.GameOver = r.panel;
    clock.Lose = r.lose;
    clock.Win = r.win;
    clock.Varnok = s.playerCar;
    clock.Olvex_Camera = s.chaseCamera;
    clock.controlBtn = s.controls;
    clock.Track1 = s.course;
}

// Links the same result parts as checkpoint_trial, but with a fixed 120 seconds, the map camera,
// and a CompleteTime on the same host.
void fence_countdown(Node& host, const ResultPanel& r, const RuleScene& s) {
    auto& clock = host.add_component<CheckPoints_Time_C10>();
    clock.Seconds = kFenceLapSeconds;
    clock.DisplayTime = text_of(host);
    clock.Level_Complete_Text = r.title;
    clock.Name = r.name;
    clock.Loose = r.status;
    clock.GameOver = r.panel;
    clock.Lose = r.lose;
    clock.Win = r.win;
    clock.Varnok = s.playerCar;
    clock.Olvex_Camera = s.chaseCamera;
    clock.controllerBtn = s.controls;
    clock.mapObj = s.mapCamera;
    clock.Track1 = s.course;
    host.add_component<CompleteTime>();
}

// The elimination result table: three name cells and five status cells.
void result_table(Node& panel, TimeTOEliminate& timer) {
    Node& rows = kit::layer(panel, "Opponents");
    for (int i = 0; i < 3; ++i)
        timer.Name.emplace_back(text_of(kit::label(rows, "Name " + std::to_string(i), "",
                                                   {540, 360.f + 50 * i}, {300, 44}, 28)));
    // Five cells over three rows: i % 3 places cells 3 and 4 on the same spots as 0 and 1, at y
    // 360 and 410, so they differ by index and not by position.
    for (int i = 0; i < 5; ++i)
        timer.Eliminated.emplace_back(text_of(kit::label(
            rows, "Status " + std::to_string(i), "", {780, 360.f + 50 * (i % 3)}, {220, 44}, 28)));
}

void elimination_rounds(int level, Node& layer, Node& host, const ResultPanel& r,
                        const RuleScene& s) {
    auto& timer = host.add_component<TimeTOEliminate>();
    timer.SecondsReset = 20;
    // The flag names are not all level numbers: Level5 marks career level 2, while Level8 and
    // Level11 match theirs.
    timer.Level5 = level == 2;
    timer.Level8 = level == 8;
    timer.Level11 = level == 11;
    timer.DisplayTime = text_of(host);
    timer.Challenge4 = &layer;
    timer.aiCars = s.aiCars;
    timer.LevelComplete_Text = r.title;
    timer.GameOverPannel = r.panel;
    timer.Win = r.win;
    timer.Loose = r.lose;
    timer.YouWin_Pannel = r.win;
    timer.Varnok = s.playerCar;
    timer.Olvex_Camera = s.chaseCamera;
    timer.ControlButtons = s.controls;
    timer.MapCamera = s.mapCamera;
    timer.Track1 = s.course;
    timer.rosterNames = s.roster;
    Node& dialog =
        hidden(kit::label(layer, "Eliminated_Player", "", {640, 200}, {700, 70}, 40, kGold));
    timer.Eliminated_Player = &dialog;
    timer.Eliminated_Player_Text = text_of(dialog);
    timer.Eliminated_Player2 = &hidden(kit::label(layer, "Eliminated_Player2", "You are eliminated",
                                                  {640, 300}, {700, 70}, 44, kGold));
    result_table(*r.panel, timer);
    // Found by the name result_table gives the layer, so that call has to come first and the two
    // names have to agree.
    timer.Opponents = r.panel->find_child("Opponents");
}

// The place colours of the badges: gold, silver, bronze, then blue and grey.
const engine::Vec4 kPlaceColours[] = {{1, 0.8f, 0.1f, 1},
                                      {0.8f, 0.82f, 0.86f, 1},
                                      {0.75f, 0.45f, 0.2f, 1},
                                      {0.2f, 0.5f, 1, 1},
                                      {0.4f, 0.4f, 0.4f, 1}};

void chain_checkpoints(const LevelRules& rules, const CourseLayout& layout) {
    // Without a CheckPoints_Time on the timer there is nothing to chain to, so the checkpoints
    // keep their state.
    if (!rules.timer || !rules.timer->get_component<CheckPoints_Time>()) return;
    Node& layer = *rules.timer->parent();
    Node& banner =
        hidden(kit::label(layer, "CheckPoint_Show", "", {640, 140}, {500, 60}, 36, kGold));
    const auto& cps = layout.checkpoints;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        auto& cp = cps[i]->add_component<CheckPointsCalculation>();
        cp.Show = std::to_string(i + 1) + "/" + std::to_string(cps.size());
        cp.ShowCheckPoints = text_of(banner);
        cp.CheckPoint_Show = &banner;
        cp.Timer = rules.timer;
        cp.Current_CheckPoint = cps[i];
        // The last checkpoint gets no Next_CheckPoint, which ends the chain, and only the first
        // starts active. With three, 0 points to 1 and 1 to 2.
        if (i + 1 < cps.size()) cp.Next_CheckPoint = cps[i + 1];
        if (i > 0) cps[i]->set_active(false);
    }
}

// places must not be empty, since the badge starts with its first material. The cars share the
// materials, so changing one would recolour it on every badge that uses it.
Node* rank(Node& car, Node* course, const std::vector<std::shared_ptr<engine::Material>>& places) {
    Node& badge = engine::create_node("Position Badge", &car);
    badge.transform().set_local_position({0, 3, 0});
    badge.add_component<engine::MeshFilter>(engine::mesh_builders::box({1.2f, 0.8f, 0.1f}));
    auto& shown = badge.add_component<engine::MeshRenderer>(places.front());
    auto& ranker = car.add_component<PositionManager>();
    ranker.positonDisplay_Object = &shown;
    ranker.positions_Material = places;
    ranker.waypoints_Container = course;
    // Disabled, so the car is not ranked until something enables the component.
    ranker.set_enabled(false);
    return &car;
}

}  // namespace

// The result lists the player first, when there is one, then the opponents in layout order without
// null slots. Level 3 is the level whose clock is CheckPoints_Time, so the test here has to follow
// level_clock.
std::vector<Node*> wire_course_rules(int level, const LevelRules& rules, const CourseLayout& layout,
                                     Node* playerCar) {
    if (level == 3) chain_checkpoints(rules, layout);
    std::vector<std::shared_ptr<engine::Material>> places;
    for (const auto& c : kPlaceColours) places.push_back(glowing_material(c));
    std::vector<Node*> out;
    if (playerCar) out.push_back(rank(*playerCar, layout.waypoints, places));
    for (Node* car : layout.opponents)
        if (car) out.push_back(rank(*car, layout.waypoints, places));
    return out;
}

// The name picks the builder in build_level_rules. Numbers outside 1..15, such as 0, give an empty
// string and so no rules at all.
const char* level_clock(int level) {
    switch (level) {
        case 2:
        case 8:
        case 11: return "TimeTOEliminate";
        case 3: return "CheckPoints_Time";
        case 4: return "CheckPoints_Time_C10";
        default: return level >= 1 && level <= 15 ? "GameTime" : "";
    }
}

LevelRules build_level_rules(int level, const RuleScene& scene) {
    LevelRules out;
    const std::string kind = level_clock(level);
    if (kind.empty()) return out;
    Node& canvas = kit::canvas("Rules Canvas", kRulesSortOrder);
    // The elimination timer's level object: hiding it ends the rounds.
    Node& layer = kit::layer(canvas, "Challenge4");
    Node& host = clock_label(layer);
    add_count_up_clocks(host, scene.roster.size());
    // The result panel stands beside the level object, as the rounds hide that object when
    // the race ends and the result must stay shown.
    ResultPanel result = result_panel(canvas);
    out.canvas = &canvas;
    out.gameOver = result.panel;
    // A GameTime host is returned as gTime and any other clock as timer, never both, so a caller
    // can tell the kinds apart by which one is filled.
    if (kind == "GameTime") {
        race_clock(host, result, scene);
        out.gTime = &host;
        return out;
    }
    // The last branch below takes TimeTOEliminate, the one kind not named; a new clock name in
    // level_clock would end up there too.
    out.timer = &host;
    if (kind == "CheckPoints_Time")
        checkpoint_trial(host, result, scene);
    else if (kind == "CheckPoints_Time_C10")
        fence_countdown(host, result, scene);
    else
        elimination_rounds(level, layer, host, result, scene);
    return out;
}

}  // namespace content
