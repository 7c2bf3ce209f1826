/*
 * Adds to each built course the parts that need the player's car, the menu controller or other
 * scene nodes. wire_track_hazards works out each root's level number, and wire_course runs the
 * separate steps, each of which backs out when its nodes are missing. The turn signs and the guide
 * arrow are collected into one list, which goes last to a single ReversePosition. The levels may
 * still be switched off at this time, so lookups here include inactive nodes.
 */
#include "content/levels/track_hazards.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/hud/ui_kit.h"
#include "content/levels/course_builder.h"
#include "content/levels/course_materials.h"
#include "content/levels/level_roots.h"
#include "content/levels/level_start.h"
#include "content/levels/levels.h"
#include "content/levels/rules_result_buttons.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/common/Tags.h"
#include "game/player_car/ArrowRotation.h"
#include "game/player_car/CollisionPlayerEnter.h"
#include "game/player_car/GameOverPlayerFall.h"
#include "game/player_car/Hit.h"
#include "game/player_car/JumpSound.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/ReversePosition.h"
#include "game/race/ButtonsCode.h"
#include "game/race/ChallengeFinishPoints.h"
#include "game/race/CheckPoints_Time.h"
#include "game/race/CheckPoints_Time_C10.h"
#include "game/race/GameTime.h"
#include "game/race/RaceDirector.h"
#include "game/race/TimeTOEliminate.h"
#include "game/race/VarnokPosition.h"

namespace content {

using engine::Node;
using engine::Vec3;
using engine::Vec4;
namespace kit = ui_kit;

namespace {

constexpr int kPanelsSortOrder = 11;  // over the race panels and the rules' result panel
const Vec4 kShade{0.02f, 0.03f, 0.05f, 0.8f};
const Vec4 kGold{0.95f, 0.75f, 0.3f, 1};
const Vec4 kSign{0.95f, 0.8f, 0.15f, 1};

void show(Node& n, const std::shared_ptr<engine::Mesh>& mesh, const Vec4& color) {
    n.add_component<engine::MeshFilter>(mesh);
    n.add_component<engine::MeshRenderer>(glowing_material(color));
}

// The panel a fall off the course ends on: the race is over, and the buttons of the pause
// panel lead on (the same race again, or the menu).
Node& fall_panel(ButtonsCode& controller) {
    // This canvas is not put under the level root, so switching the level off does not hide it.
    Node& canvas = kit::canvas("Fall Canvas", kPanelsSortOrder);
    Node& panel = kit::backdrop(canvas, "Fall Game Over", kShade);
    kit::label(panel, "Title", "GAME OVER", {640, 260}, {800, 80}, 56, kGold);
    kit::label(panel, "Message", "You fell off the course.", {640, 340}, {800, 50}, 30);
    kit::button(panel, "Restart", "RESTART", {640, 450}, {300, 70}, controller, "Restart");
    kit::button(panel, "Main Menu", "MAIN MENU", {640, 540}, {300, 70}, controller, "MainMenu");
    panel.set_active(false);
    return panel;
}

// Links the zone to everything that tells how the race stands: its clock, the rule's result panel
// and the finish line's results. Levels without a zone get no fall panel.
void fall_off(Node& root, ButtonsCode& controller, const PlayerRig& rig) {
    Node* zone = root.find_child("Fall Off Zone");
    if (!zone) return;
    auto& fall = zone->add_component<GameOverPlayerFall>();
    fall.Player_Car = rig.carObject;
    fall.Enemy_Car = root.find_child("AICars");
    fall.GameOver = &fall_panel(controller);
    if (const auto* d = root.get_component<RaceDirector>()) {
        // The race clock wins over the rule timer when a level has both; with neither the link
        // stays null.
        fall.RaceClock = d->G_Time.get() ? d->G_Time.get() : d->Timer.get();
        fall.RaceOver = rules_result_panel(*d);
    }
    // The finish line's gates share their end camera, banners and panels.
    if (const auto* gate = root.get_component_in_children<RaceGate>(true))
        for (const auto* link :
             {&gate->End_Camera, &gate->YouWin, &gate->YouLose, &gate->LevelComplete})
            if (*link) fall.FinishResult.emplace_back(link->get());
    // The rate panel can open in place of the result panel, so it has to count as a finish result
    // too.
    if (const auto* gate = root.get_component_in_children<FinishGate>(true))
        if (gate->RateUS_Pannel) fall.FinishResult.emplace_back(gate->RateUS_Pannel.get());
}

// A dark patch under the car, shown while it lands.
Node& shadow(Node& car) {
    Node& n = engine::create_node("Shadow", &car);
    n.transform().set_local_position({0, 0.05f, 0});
    show(n, engine::mesh_builders::box({2.0f, 0.02f, 4.2f}), Vec4(0.05f, 0.05f, 0.05f, 1));
    n.set_active(false);
    return n;
}

// The cars belong to the rig, not to a level, so a second built course would meet the same ones
// again; the JumpSound test keeps each car to one sound and one shadow. The clip is made once and
// shared, but each car has its own source.
void landings(const PlayerRig& rig) {
    if (!rig.carObject) return;
    auto thump = engine::clip_synth::crash("Landing", 31);
    for (auto* ctl : rig.carObject->get_components_in_children<Olvex_CarControllerV3>(true)) {
        Node& car = ctl->node();
        if (car.get_component<JumpSound>()) continue;
        auto& sound = car.add_component<engine::AudioSource>();
        sound.set_clip(thump);
        auto& landing = car.add_component<JumpSound>();
        landing.jumpSound = &sound;
        landing.shadowObj = &shadow(car);
    }
}

// Collects n itself and then its children, depth first. It walks the child lists directly, so
// switched-off nodes are found as well.
void tagged(Node& n, const char* tag, std::vector<Node*>& out) {
    if (n.compare_tag(tag)) out.push_back(&n);
    for (int i = 0; i < n.child_count(); ++i) tagged(*n.child(i), tag, out);
}

// Every fence piece of the fence level counts the player's hits onto the hits panel.
void fence_hits(Node& root) {
    const auto* grid = root.get_component<VarnokPosition>();
    auto* d = root.get_component<RaceDirector>();
    Node* panel = d ? d->Hits_Pannel.get() : nullptr;
    // The level is recognised by the grid's levelName, not its number, and must also have a hits
    // panel to carry the count.
    if (!panel || !grid || grid->levelName != CollisionPlayerEnter::kFenceLevel) return;
    Node& canvas = kit::canvas("Hits Canvas", 5);
    // Under the hits panel, so the count shows and hides with it.
    canvas.set_parent(panel);
    kit::label(canvas, "Hits Title", "FENCE HITS", {130, 125}, {220, 36}, 22, kGold);
    auto* count = kit::label(canvas, "Show_Hits", "0/3", {130, 165}, {220, 50}, 36)
                      .get_component<engine::Text>();
    // The level is still switched off here: its fences are found by walking it.
    std::vector<Node*> fences;
    tagged(root, tags::Border, fences);
    // All fences share one text, so a hit on any of them is shown in the same place.
    for (Node* fence : fences) fence->add_component<CollisionPlayerEnter>().Show_Hits = count;
}

// Heading in degrees about the vertical axis, with x before z so that 0 faces +z: {0, 0, 1} gives
// 0 and {1, 0, 0} gives 90.
float yaw_of(const Vec3& d) { return std::atan2(d.x, d.z) / engine::math::kDeg2Rad; }

// Compares ground distance only, so height differences on slopes do not matter. On a tie the
// earlier waypoint stays, and an empty path gives 0, so callers check the child count first.
int nearest_waypoint(const Node& path, const Vec3& p) {
    int best = 0;
    float best_d = 1e30f;
    for (int i = 0; i < path.child_count(); ++i) {
        const Vec3 w = path.child(i)->transform().position();
        const float d = std::hypot(w.x - p.x, w.z - p.z);
        if (d < best_d) best_d = d, best = i;
    }
    return best;
}

// At the start of each tight bend (where the opponents' brake zones begin) a marker across the
// road and a sign beside it: the sign points along the road until the player passes the marker,
// then swings to the way out of the bend.
std::vector<Node*> turn_markers(Node& root, const Node& path, float road_width) {
    std::vector<Node*> signs;
    Node* zones = root.find_child("Brake Zones");
    if (!zones || path.child_count() < 4) return signs;
    Node& set = engine::create_node("Turn Markers", &root);
    // The meshes are shared by all signs and modelled along +z, to match yaw_of. The shaft is 2.2
    // long and ends at z 1.1; the head, centred at 1.3 and 0.5 deep, starts at 1.05 and so
    // overlaps it slightly.
    const auto arrow = engine::mesh_builders::box({0.3f, 0.5f, 2.2f}, {0, 2.6f, 0});
    const auto head = engine::mesh_builders::box({0.8f, 0.9f, 0.5f}, {0, 2.6f, 1.3f});
    const auto post = engine::mesh_builders::box({0.15f, 2.4f, 0.15f}, {0, 1.2f, 0});
    for (int i = 0; i < zones->child_count(); ++i) {
        const engine::Transform& z = zones->child(i)->transform();
        const auto* box = zones->child(i)->get_component<engine::BoxCollider>();
        // Half the zone's length leads from its centre to either end: a box 60 long puts the
        // marker 30 before the centre and looks for the bend 30 after it. Zones without a box
        // count as 40 long.
        const float half = box ? box->size().z * 0.5f : 20;
        const Vec3 entry = z.position() - z.forward() * half;
        const int k = nearest_waypoint(path, z.position() + z.forward() * half);
        // The way out is the line from the bend's waypoint to the one three further on, held to
        // the last: with 50 waypoints and k = 48, out is 49.
        const int out = std::min(path.child_count() - 1, k + 3);
        const Vec3 exit_dir =
            path.child(out)->transform().position() - path.child(k)->transform().position();
        Node& marker = engine::create_node("Turn Marker " + std::to_string(i + 1), &set);
        marker.transform().set_position(entry);
        marker.transform().set_rotation(z.rotation());
        // Reaches 1.5 beyond the road on each side, and the centre raised by 2 stands the 4-high
        // box on the road.
        auto& trigger = marker.add_component<engine::BoxCollider>(Vec3(road_width + 3, 4, 3));
        trigger.set_center({0, 2, 0});
        trigger.set_trigger(true);
        Node& sign = engine::create_node("Turn Sign " + std::to_string(i + 1), &set);
        // Three units outside the right-hand edge: a road 10 wide puts the sign 8 from its centre.
        sign.transform().set_position(entry + z.right() * (road_width * 0.5f + 3));
        sign.transform().set_local_euler_angles({0, yaw_of(z.forward()), 0});
        show(engine::create_node("Post", &sign), post, Vec4(0.3f, 0.3f, 0.32f, 1));
        // The arrow is a node of its own below the sign. Hit gets the sign and the mirror list
        // gets the arrow, so turning and mirroring act on different nodes.
        Node& board = engine::create_node("Arrow", &sign);
        show(board, arrow, kSign);
        show(engine::create_node("Head", &board), head, kSign);
        auto& hit = marker.add_component<Hit>();
        hit.Car = &sign;
        hit.Rotation_Y = yaw_of(exit_dir);
        signs.push_back(&board);
    }
    return signs;
}

// Over the player's car: an arrow that looks at the collection point to take next.
Node* guide_arrow(Node& root, const PlayerRig& rig) {
    // Parented to the shown car, the arrow travels with it; levels without collection points get
    // none.
    if (!root.find_child("Collection Points") || !rig.shown) return nullptr;
    Node& arrow = engine::create_node("Guide Arrow", rig.shown);
    arrow.transform().set_local_position({0, 2.8f, 0.5f});
    show(arrow, engine::mesh_builders::box({0.25f, 0.15f, 1.4f}), Vec4(1, 0.85f, 0.2f, 1));
    show(engine::create_node("Head", &arrow),
         engine::mesh_builders::box({0.7f, 0.15f, 0.4f}, {0, 0, 0.8f}), Vec4(1, 0.85f, 0.2f, 1));
    arrow.add_component<ArrowRotation>();
    return &arrow;
}

void wire_course(int number, Node& root, ButtonsCode& controller, const PlayerRig& rig) {
    Node* path = nullptr;
    // Looks at direct children only and stops at the first tagged path, which also serves as the
    // sign that a course was built.
    for (int i = 0; i < root.child_count() && !path; ++i)
        if (root.child(i)->compare_tag(tags::PlayerPath)) path = root.child(i);
    if (!path) return;  // no course built under this root
    fall_off(root, controller, rig);
    landings(rig);
    fence_hits(root);
    std::vector<Node*> arrows = turn_markers(root, *path, level_table(number).roadWidth);
    if (Node* guide = guide_arrow(root, rig)) arrows.push_back(guide);
    // Made even when there are no arrows; its list is then empty.
    auto& reverse = engine::create_node("Arrow Mirror", &root).add_component<ReversePosition>();
    for (Node* a : arrows) reverse.arrowList.emplace_back(a);
}

}  // namespace

void wire_track_hazards(Node& levels, ButtonsCode& controller, const PlayerRig& rig) {
    // The roots stand in level order, the tutorial's last.
    for (int i = 0; i < levels.child_count(); ++i) {
        // Entries count from 1, so root 0 is level 1. The tutorial's entry is swapped for its own
        // level number, because the road width is looked up by level.
        const int entry = i + 1;
        const int number = entry == kTutorialLevelEntry ? kTutorialLevel : entry;
        wire_course(number, *levels.child(i), controller, rig);
    }
}

}  // namespace content
