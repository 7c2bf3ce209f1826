/*
 * Sets up how a course drive ends: a win component on the first gate and a lose component on the
 * fall-off zone, each skipped when the layout has no such node. Both get the car, the road, the
 * land and the controls, plus a caption and a panel of their own on one shared canvas. The
 * captions, the panels and the end camera are built up front, inactive, and handed to those
 * components.
 */
#include "content/scenes/course_trial_end.h"

#include "content/hud/ui_kit.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "game/front_end/LoadMenu.h"
#include "game/race/FinishPoint.h"
#include "game/race/LosePoint.h"

namespace content {

using engine::Node;
using engine::Vec4;
namespace kit = ui_kit;

namespace {

const Vec4 kShade{0.02f, 0.03f, 0.05f, 0.8f};
const Vec4 kGold{0.95f, 0.75f, 0.3f, 1};
constexpr int kSortOrder = 11;  // over the controls

// Returns the node it was given, so that a node can be built, hidden and assigned in one
// expression.
Node& hidden(Node& n) {
    n.set_active(false);
    return n;
}

// A full-screen panel with its title and the way back to the menu.
Node& end_panel(Node& canvas, const char* name, const char* title, LoadMenu& menu) {
    Node& panel = hidden(kit::backdrop(canvas, name, kShade));
    kit::label(panel, "Title", title, {640, 300}, {800, 80}, 56, kGold);
    // The button is tied to its action by the method name in the string, so that name must match a
    // method of the menu component.
    kit::button(panel, "Main Menu", "MAIN MENU", {640, 480}, {300, 70}, menu, "LoadScene1");
    return panel;
}

// Ahead of the line, looking back down the road at the car coming in.
Node& end_camera(Node& gate) {
    Node& n = engine::create_node("End_Camera", &gate);
    // Measured from the gate. A yaw of 165 is 15 degrees short of straight back, which over 22
    // units shifts the view sideways by 22 x tan 15 = 5.9, so from x = -6 it passes close to the
    // gate's origin. Moving the camera means working out the yaw again.
    n.transform().set_local_position({-6, 4.5f, 22});
    n.transform().set_local_rotation(engine::math::euler({10, 165, 0}));
    auto& cam = n.add_component<engine::Camera>();
    cam.depth = 4;
    cam.far_clip = 1500;
    return hidden(n);
}

}  // namespace

void add_course_trial_ends(const CourseLayout& layout, Node& car, Node& chase, Node* controls) {
    Node* root = layout.root;
    // Road and land stay null when the root or the child is missing, and are handed to both
    // components as they are.
    Node* road = root ? root->find_child("Road") : nullptr;
    Node* land = root ? root->find_child("Terrain") : nullptr;
    Node& canvas = kit::canvas("Course End Canvas", kSortOrder);
    auto& menu = canvas.add_component<LoadMenu>();
    if (!layout.gates.empty()) {
        Node& gate = *layout.gates.front();
        auto& win = gate.add_component<FinishPoint>();
        win.Score = 0;  // a drive off the career pays nothing
        win.Olvex_MainCamera = &chase;
        win.End_Camera = &end_camera(gate);
        win.ControlPannel = controls;
        win.Varnok = &car;
        win.Finsih_Point = &gate;
        win.Track1 = road;
        win.Track_Env = land;
        win.YouWin =
            &hidden(kit::label(canvas, "YouWin", "You Win", {640, 200}, {700, 110}, 84, kGold));
        win.LevelComplete = &end_panel(canvas, "LevelComplete", "COURSE COMPLETE", menu);
    }
    if (Node* zone = layout.fallOff) {
        auto& lose = zone->add_component<LosePoint>();
        lose.Track1 = road;
        lose.Track_Env = land;
        lose.Varnok = &car;
        lose.Lose_Point = zone;
        lose.ControlPannel = controls;
        lose.YouLose = &hidden(kit::label(canvas, "YouLose", "You Lose", {640, 200}, {700, 110}, 84,
                                          {0.95f, 0.3f, 0.2f, 1}));
        lose.GameOver = &end_panel(canvas, "GameOver", "GAME OVER", menu);
    }
}

}  // namespace content
