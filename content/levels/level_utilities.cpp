#include "content/levels/level_utilities.h"

#include "content/levels/level_lighting.h"
#include "content/levels/level_start.h"
#include "engine/math/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "game/race/ChangeSkyBox.h"
#include "game/race/CheckEnvironment.h"
#include "game/race/CheckPlayerCar.h"
#include "game/race/Check_Track.h"
#include "game/race/DemoScript.h"
#include "game/race/DestroyEnemy.h"
#include "game/race/MoveObj.h"
#include "game/race/ObjectDeactivator.h"
#include "game/race/ParticleScript.h"
#include "game/race/PlayerEnter.h"
#include "game/race/PoseSetter.h"
#include "game/race/RaceDirector.h"
#include "game/race/RestartCode.h"
#include "game/race/anchorpositionFollow.h"
#include "game/race/level1secondnoset.h"

namespace content {

using engine::Node;
using engine::Vec3;

namespace {

// A pose keeper on `host` holding `object` at the local pose it was built with, so the pose
// the level starts from is the one typed in here.
template <class Setter>
void keep_pose(Node& host, Node* object) {
    if (!object) return;
    auto& s = host.add_component<Setter>();
    s.Object = object;
    const Vec3 p = object->transform().local_position();
    const Vec3 e = object->transform().local_euler_angles();
    s.Position_X = p.x;
    s.Position_Y = p.y;
    s.Position_Z = p.z;
    s.Rotation_X = e.x;
    s.Rotation_Y = e.y;
    s.Rotation_Z = e.z;
}

void pose_keepers(Node& root, const CourseLayout& layout) {
    if (Node* line = layout.finishLine) {
        if (layout.gates.size() > 1) keep_pose<LoosePoint>(*line, layout.gates[1]);
        keep_pose<OlvexMainCameraPosition>(*line, line->find_child("End_Camera"));
    }
    if (!layout.checkpoints.empty() && layout.checkpoints.front()->parent())
        keep_pose<CheckPosition>(*layout.checkpoints.front()->parent(), layout.checkpoints.front());
    if (Node* grid = layout.startGrid)
        keep_pose<Check_CounterPosition>(*grid, grid->find_child("Start Line"));
    (void)root;
}

// The course and its scenery are the ones this level shows: its road and finish line on, and
// (a moment after the first frame) its city blocks or desert scenery.
void track_switches(Node& root, const CourseLayout& layout) {
    auto& track = root.add_component<Check_Track>();
    track.Track_T = root.find_child("Road");
    track.Next_T = layout.finishLine;
    auto& scenery = root.add_component<CheckEnvironment>();
    scenery.City1 = root.find_child("City");
    scenery.Mountain = root.find_child("Desert");
}

// The level's sky comes from its own sky material, in the colours of its environment.
void sky(Node& root) {
    if (const auto* lighting = root.get_component<LevelLighting>())
        root.add_component<ChangeSkyBox>().Skybox_Changer = sky_material(lighting->environment);
}

// The first waypoint at least `metres` from the start, or null.
Node* waypoint_past(const CourseLayout& layout, float metres) {
    if (!layout.waypoints) return nullptr;
    for (int i = 0; i < layout.waypoints->child_count(); ++i) {
        Node* w = layout.waypoints->child(i);
        if (engine::math::distance(w->transform().position(), layout.startPosition) >= metres)
            return w;
    }
    return nullptr;
}

Node& trigger(const char* name, Node& parent, const Vec3& at, const engine::Quat& turn,
              const Vec3& size) {
    Node& n = engine::create_node(name, &parent);
    n.transform().set_position(at);
    n.transform().set_rotation(turn);
    auto& box = n.add_component<engine::BoxCollider>(size);
    box.set_center({0, size.y * 0.5f, 0});
    box.set_trigger(true);
    return n;
}

// While the player is on the grid the start camera sees the whole course; once away it draws
// only what is near (by then the chain has switched it off), and a little way down the road the
// start camera is switched off for good.
void start_zone(Node& root, const CourseLayout& layout, RaceDirector& d) {
    Node* start_cam = d.StartCam.get();
    if (!start_cam) return;
    const engine::Quat facing = engine::math::euler(layout.startEuler);
    Node& grid = trigger("Grid Zone", root, layout.startPosition, facing, {24, 6, 30});
    auto& enter = grid.add_component<PlayerEnter>();
    enter.Cam_Far = start_cam;
    // The scenery beside the road, which nothing else hides (the finish hides the road and the
    // land behind the result panel, and the car may stop in this zone on a lap).
    enter.City1 = root.find_child("City");
    enter.City2 = root.find_child("Desert");
    if (Node* w = waypoint_past(layout, 60)) {
        Node& away = trigger("Start Camera Off", root, w->transform().position(),
                             w->transform().rotation(), {40, 8, 4});
        away.add_component<ObjectDeactivator>().Target = start_cam;
    }
}

// Opponents crossing the finish line set off a burst of sparks over it.
void finish_sparks(const CourseLayout& layout) {
    if (!layout.finishLine || layout.gates.empty()) return;
    const auto* gate_box = layout.gates.front()->get_component<engine::BoxCollider>();
    const Vec3 size = gate_box ? gate_box->size() : Vec3(20, 6, 2);
    Node& n = engine::create_node("Finish Sparks", layout.finishLine);
    n.transform().set_position(layout.gates.front()->transform().position());
    n.transform().set_rotation(layout.gates.front()->transform().rotation());
    auto& box = n.add_component<engine::BoxCollider>(size);
    if (gate_box) box.set_center(gate_box->center());
    box.set_trigger(true);
    auto& ps = n.add_component<engine::ParticleSystem>();
    ps.play_on_wake = false;
    ps.looping = true;
    ps.shape = engine::ParticleShape::Sphere;
    ps.shape_radius = 1.5f;
    ps.start_speed = {2, 6};
    ps.start_lifetime = {0.3f, 0.8f};
    ps.start_size = {0.05f, 0.15f};
    ps.start_color = engine::ColorRange({1, 0.9f, 0.4f, 1}, {1, 0.5f, 0.1f, 1});
    ps.gravity_modifier = 1;
    ps.rate_over_time = 120;
    n.add_component<ParticleScript>();
}

// The arrival counters' pulses are cleared on the line they come from.
void arrival_pulses(const CourseLayout& layout) {
    if (!layout.finishLine) return;
    layout.finishLine->add_component<DestroyEnemy>();
    layout.finishLine->add_component<DestroyEnemy2>();
}

// Level 1: once the player is through as second, the last place's gate is retired, so a car
// frozen on the line cannot be counted and paid there again when it comes up.
void retire_last_gate(int level, const CourseLayout& layout) {
    if (level != 1 || layout.gates.size() < 3) return;
    layout.gates[1]->add_component<level1secondnoset>().thirdpositionobejct = layout.gates[2];
}

// Components that only keep data of the level for the scene.
void data_holders(Node& root, const PlayerRig& rig, RaceDirector& d) {
    root.add_component<DemoScript>();
    root.add_component<RestartCode>();
    if (Node* car = rig.shown) {
        root.add_component<MoveObj>().targetPos = car;
        car->add_component<CheckPlayerCar>();
    }
    if (Node* panel = d.positionPanel.get()) {
        auto& follow = panel->add_component<anchorpositionFollow>();
        follow.Player = rig.shown;
        if (rig.camera) follow.mainCamera = rig.camera->get_component<engine::Camera>();
    }
}

}  // namespace

void place_level_utilities(int level, Node& root, const CourseLayout& layout, const PlayerRig& rig,
                           RaceDirector& d) {
    pose_keepers(root, layout);
    track_switches(root, layout);
    sky(root);
    start_zone(root, layout, d);
    finish_sparks(layout);
    arrival_pulses(layout);
    retire_last_gate(level, layout);
    data_holders(root, rig, d);
}

}  // namespace content
