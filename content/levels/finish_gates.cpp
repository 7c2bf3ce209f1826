/*
 * Sets up the finish of a race level on the gates its course built, and later reports what the
 * finish shows. wire_finish_gates tags the opponents, builds the result panel, end camera and
 * particles, then walks the gates in order, giving each its arrival counters, a gate component
 * chosen by director name, and links to the same shared nodes. The panel nodes are kept in
 * g_finish for finish_outcome and finish_panels. link_gate_drift_canvas looks gates up under the
 * root, so it has to run after the wiring.
 */
#include "content/levels/finish_gates.h"

#include <algorithm>

#include "content/levels/level_start.h"
#include "content/levels/levels.h"
#include "content/levels/result_board.h"
#include "content/levels/result_panel.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "game/common/Tags.h"
#include "game/race/ChallengeFinishPoints.h"
#include "game/race/ChallengeLoosePoints.h"
#include "game/race/EnemyFinish.h"
#include "game/race/RaceDirector.h"
#include "game/race/ScoreCheck.h"

namespace content {

using engine::Node;
using engine::Vec3;

namespace {

// The running race's finish line, for the report.
struct FinishScene {
    // The five share one type and are filled by position at the end of wire_finish_gates, so a
    // changed order here would still compile but mix up the panels.
    engine::Ref<Node> panel, rate, youWin, youLose, loose;
};
FinishScene g_finish;

// The drift levels' required points, by level.
int required_drift(int level) { return level == 14 ? 500 : 100; }

// Copies cls into a string so that == compares text, not pointers. The names have to match those
// gate_classes returns letter for letter, because a name without a branch here falls through to
// Challenge7LoosePoint, even if it was meant for the finish gate.
RaceGate& add_gate(Node& gate, const char* cls) {
    const std::string c = cls;
    if (c == "Challenge1FinishPoint") return gate.add_component<Challenge1FinishPoint>();
    if (c == "Challenge2FinishPoint") return gate.add_component<Challenge2FinishPoint>();
    if (c == "Challenge3FinishPoint") return gate.add_component<Challenge3FinishPoint>();
    if (c == "Challenge5FinishPoint") return gate.add_component<Challenge5FinishPoint>();
    if (c == "Challenge6FinishPoints") return gate.add_component<Challenge6FinishPoints>();
    if (c == "Check10FinishPoints") return gate.add_component<Check10FinishPoints>();
    if (c == "Challenge7FinishPoint") return gate.add_component<Challenge7FinishPoint>();
    if (c == "Challenge1LoosePoint") return gate.add_component<Challenge1LoosePoint>();
    if (c == "Challenge2LoosePoint") return gate.add_component<Challenge2LoosePoint>();
    if (c == "Challenge3LoosePoint") return gate.add_component<Challenge3LoosePoint>();
    if (c == "Challenge6LoosePoints") return gate.add_component<Challenge6LoosePoints>();
    return gate.add_component<Challenge7LoosePoint>();
}

// k is the opponent's index in layout.opponents, the same one opponent_tag uses, so counter and
// tag have to change together: index 1 gives EnemyFinish2 and the tag Enemy2.
ArrivalCounter& add_counter(Node& gate, std::size_t k) {
    switch (k) {
        case 0: return gate.add_component<EnemyFinish>();
        case 1: return gate.add_component<EnemyFinish2>();
        case 2: return gate.add_component<EnemyFinish3>();
        default: return gate.add_component<EnemyFinish4>();
    }
}

// Ahead of the line, looking back down the road at the cars coming in.
Node& end_camera(Node& line) {
    Node& n = engine::create_node("End_Camera", &line);
    n.transform().set_local_position({-6, 4.5f, 22});
    // A yaw of 165 is 15 degrees off straight back; over the 22 m to the line that is 22 * tan 15,
    // about 5.9 m sideways, which matches the 6 m side offset.
    n.transform().set_local_rotation(engine::math::euler({10, 165, 0}));
    auto& cam = n.add_component<engine::Camera>();
    cam.depth = 4;
    cam.far_clip = 1500;
    n.set_active(false);
    return n;
}

Node& finish_particles(Node& line, float width) {
    Node& n = engine::create_node("Finish_Particle", &line);
    n.transform().set_local_position({0, 6, 0});
    auto& ps = n.add_component<engine::ParticleSystem>();
    ps.shape = engine::ParticleShape::Sphere;
    ps.shape_radius = width * 0.5f;
    ps.start_speed = {1, 4};
    ps.start_lifetime = {1.5f, 3};
    ps.start_size = {0.1f, 0.25f};
    ps.start_color = engine::ColorRange({1, 0.82f, 0.25f, 1}, {0.3f, 0.8f, 1, 1});
    ps.gravity_modifier = 0.3f;
    ps.rate_over_time = 60;
    n.set_active(false);
    return n;
}

// Links that are the same for every gate of a level. panel points at a local of wire_finish_gates,
// so a Shared must not be kept beyond that call; the gates take the panel's members, not this
// pointer.
struct Shared {
    Node* clock = nullptr;
    Node* endCamera = nullptr;
    Node* particle = nullptr;
    Node* track = nullptr;
    Node* env = nullptr;
    const ResultPanel* panel = nullptr;
};

void link_gate(RaceGate& g, const Shared& s, const PlayerRig& rig, RaceDirector& d,
               const CourseLayout& layout, int rows) {
    g.GameTime = s.clock;
    for (auto* t : s.panel->names) g.Name.emplace_back(t);
    for (auto* t : s.panel->times) g.ShowTime.emplace_back(t);
    g.LevelComplete_Text = s.panel->title;
    g.Olvex_MainCamera = rig.cameraRig;
    g.End_Camera = s.endCamera;
    g.MapCamera = d.MapCamera;
    g.ControlPannel = rig.controls;
    g.Finish_Particle = s.particle;
    g.Varnok = rig.shown;
    g.Finsih_Point = layout.gates.front();
    g.Track1 = s.track;
    g.Track_Env = s.env;
    g.YouWin = s.panel->youWin;
    g.YouLose = s.panel->youLose;
    g.LevelComplete = s.panel->panel;
    g.Win = s.panel->win;
    g.Loose = s.panel->loose;
    g.totOpp = rows;
}

// Called for every level, not just the drift ones. The cast decides what a gate takes: a
// FinishGate gets the required points and panels, a LoseGate only the drift panel, and other gates
// stay as they are.
void drift_links(RaceGate& g, int level, RaceDirector& d, const ResultPanel& panel) {
    if (auto* f = dynamic_cast<FinishGate*>(&g)) {
        f->RateUS_Pannel = panel.rate;
        f->Challenge6 = d.Drift_Manager_Pannel;
        f->RequiredDriftPoint = required_drift(level);
        f->DriftPoints = panel.driftPoints;
        f->Lose = panel.loose;
        f->positionPanel = d.positionPanel;
    } else if (auto* l = dynamic_cast<LoseGate*>(&g)) {
        l->Challenge6 = d.Drift_Manager_Pannel;
    }
}

// The counters of one gate: EnemyFinish counts every arrival, so every gate carries it, with
// the first opponent (if any) as its car; then one counter per further opponent.
void counters(Node& gate, std::size_t g, const CourseLayout& layout) {
    Node* next = g + 1 < layout.gates.size() ? layout.gates[g + 1] : nullptr;
    // Between 1 and 4 counters, as there are four counter classes: 0 opponents give 1 with
    // EnemyCar unset, 2 give 2, and 6 would give 4.
    const std::size_t n =
        std::max<std::size_t>(1, std::min<std::size_t>(4, layout.opponents.size()));
    for (std::size_t k = 0; k < n; ++k) {
        ArrivalCounter& c = add_counter(gate, k);
        c.Finsih_Point = &gate;
        c.Next_Point = next;
        if (k < layout.opponents.size()) c.EnemyCar = layout.opponents[k];
    }
}

}  // namespace

GateClasses gate_classes(const std::string& director) {
    if (director == "Challenge_1") return {"Challenge1FinishPoint", "Challenge1LoosePoint"};
    if (director == "Challenge_2") return {"Challenge2FinishPoint", "Challenge2LoosePoint"};
    if (director == "Challenge3") return {"Challenge3FinishPoint", "Challenge3LoosePoint"};
    if (director == "Challenge5") return {"Challenge5FinishPoint", "Challenge7LoosePoint"};
    if (director == "Challenge6") return {"Challenge6FinishPoints", "Challenge6LoosePoints"};
    if (director == "Challenge10") return {"Check10FinishPoints", "Challenge7LoosePoint"};
    // The elimination levels race like the four-opponent race up to the line.
    return {"Challenge7FinishPoint", "Challenge7LoosePoint"};
}

const char* opponent_tag(std::size_t k) {
    switch (k) {
        case 0: return tags::Enemy;
        case 1: return tags::Enemy2;
        case 2: return tags::Enemy3;
        default: return tags::Enemy4;
    }
}

void wire_finish_gates(int level, Node& root, const CourseLayout& layout, const PlayerRig& rig,
                       RaceDirector& d) {
    // Cleared before the early return, so a level without gates or a finish line reports no result
    // instead of the previous level's.
    g_finish = {};
    if (layout.gates.empty() || !layout.finishLine) return;
    // Null slots keep their index, so the tags stay in step with counters, which reads the same
    // vector. The roster below skips them: for car, null, car the second car is tagged Enemy3 yet
    // is the second roster entry.
    for (std::size_t k = 0; k < layout.opponents.size(); ++k)
        if (layout.opponents[k]) layout.opponents[k]->set_tag(opponent_tag(k));
    std::vector<std::string> roster;
    for (Node* car : layout.opponents)
        if (car) roster.push_back(car->name());
    const ResultPanel panel = build_result_panel(root, roster);
    add_result_board(*panel.panel, ResultBoardScene{level, layout.finishLine, nullptr});
    Shared s;
    s.clock = d.G_Time ? d.G_Time.get() : d.Timer.get();
    s.endCamera = &end_camera(*layout.finishLine);
    s.particle = &finish_particles(*layout.finishLine, level_table(level).roadWidth);
    s.track = root.find_child("Road");
    s.env = root.find_child("Terrain");
    s.panel = &panel;
    const GateClasses classes = gate_classes(d.ClassName());
    const int rows = static_cast<int>(roster.size()) + 1;
    for (std::size_t g = 0; g < layout.gates.size(); ++g) {
        Node& gate = *layout.gates[g];
        counters(gate, g, layout);
        RaceGate& component = add_gate(gate, g == 0 ? classes.finish : classes.lose);
        link_gate(component, s, rig, d, layout, rows);
        drift_links(component, level, d, panel);
        link_score_texts(gate.add_component<ScoreCheck>(), panel);
    }
    g_finish = {panel.panel, panel.rate, panel.youWin, panel.youLose, panel.loose};
}

void link_gate_drift_canvas(Node& root, Node* driftCanvas) {
    for (auto* f : root.get_components_in_children<FinishGate>(true))
        f->DriftManagerCanvas = driftCanvas;
    for (auto* l : root.get_components_in_children<LoseGate>(true))
        l->DriftManagerCanvas = driftCanvas;
}

// Nothing counts until one of the four panels is shown in the tree. After that loose is tested by
// its own switch, so it means a loss even while a parent of it is hidden, for example when only
// the rate panel is open.
std::string finish_outcome() {
    const auto shown = [](const engine::Ref<Node>& n) { return n && n->active_in_tree(); };
    if (!shown(g_finish.panel) && !shown(g_finish.rate) && !shown(g_finish.youWin) &&
        !shown(g_finish.youLose))
        return "";
    const bool lost = shown(g_finish.youLose) || (g_finish.loose && g_finish.loose->active_self());
    return lost ? "lost" : "finished";
}

// Lists the result panel before the rate panel and leaves out the banners, so a shown youWin alone
// gives a result in finish_outcome but an empty list here.
std::vector<std::string> finish_panels() {
    std::vector<std::string> out;
    for (const auto* link : {&g_finish.panel, &g_finish.rate})
        if (const Node* n = link->get(); n && n->active_in_tree()) out.push_back(n->name());
    return out;
}

}  // namespace content
