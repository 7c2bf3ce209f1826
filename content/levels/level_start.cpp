#include "content/levels/level_start.h"

#include <memory>
#include <string>

#include "content/cars/car_models.h"
#include "content/cars/opponent.h"
#include "content/hud/race_hud.h"
#include "content/hud/ui_kit.h"
#include "content/levels/finish_gates.h"
#include "content/levels/level_rules.h"
#include "content/levels/level_utilities.h"
#include "content/levels/levels.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animation_player.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/player_car/Olvex_AICarController.h"
#include "game/player_car/Olvex_AIWaypointsContainer.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_UIController.h"
#include "game/race/PositionManager.h"
#include "game/race/RaceDirector.h"
#include "game/race/StartPannel.h"
#include "game/race/VarnokPosition.h"
#include "game/race/currentwaypoint.h"

namespace content {

using engine::Node;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// The plan of the career: which director each level's object carries.
constexpr const char* kDirectors[kCareerLevels] = {
    "Challenge_1", "Challenge4",  "Challenge5", "Challenge10", "Challenge3",
    "Challenge6",  "Challenge7",  "Challenge4", "Challenge3",  "Challenge_2",
    "Challenge4",  "Challenge_2", "Challenge3", "Challenge6",  "Challenge3"};

RaceDirector* add_director(const std::string& name, Node& root) {
    if (name == "Challenge_1") return &root.add_component<Challenge_1>();
    if (name == "Challenge_2") return &root.add_component<Challenge_2>();
    if (name == "Challenge3") return &root.add_component<Challenge3>();
    if (name == "Challenge4") return &root.add_component<Challenge4>();
    if (name == "Challenge5") return &root.add_component<Challenge5>();
    if (name == "Challenge6") return &root.add_component<Challenge6>();
    if (name == "Challenge7") return &root.add_component<Challenge7>();
    if (name == "Challenge10") return &root.add_component<Challenge10>();
    return nullptr;
}

Node& named(const std::string& name, Node& parent, bool on = false) {
    Node& n = engine::create_node(name, &parent);
    n.set_active(on);
    return n;
}

// The seconds from the director's first frame to the end of its launch boost.
double boost_end(const DirectorRow& r) {
    return r.toT2 + (r.hasAICar ? r.toAICar : 0) + r.toBoost + r.boostLength;
}

void start_grid(Node& root, const CourseLayout& layout, const PlayerRig& rig, int level) {
    auto* grid = root.get_component<VarnokPosition>();
    if (!grid) grid = &root.add_component<VarnokPosition>();
    grid->Object = rig.carObject;
    if (!layout.gridSpots.empty()) grid->positionObject = layout.gridSpots[0];
    // The car object stands at the scene's top level: its own space is the world's.
    grid->Position_X = layout.startPosition.x;
    grid->Position_Y = layout.startPosition.y;
    grid->Position_Z = layout.startPosition.z;
    grid->Rotation_X = layout.startEuler.x;
    grid->Rotation_Y = layout.startEuler.y;
    grid->Rotation_Z = layout.startEuler.z;
    grid->currentWayPoint = level_table(level).passRadius;
    // Each car keeps the torque it is tuned for.
    if (rig.shown)
        if (auto* car = rig.shown->get_component<Olvex_CarControllerV3>())
            grid->carSpeed = static_cast<int>(car->engineTorque);
}

void cameras(RaceDirector& d, Node& root, const CourseLayout& layout) {
    const engine::Quat facing = engine::math::euler(layout.startEuler);
    // The mini-map: straight down over the grid, in the top right corner.
    Node& map = named("Map Camera", root);
    map.transform().set_position(layout.startPosition + Vec3(0, 160, 0));
    map.transform().set_rotation(facing * engine::math::euler({90, 0, 0}));
    auto& map_cam = map.add_component<engine::Camera>();
    map_cam.orthographic = true;
    map_cam.orthographic_size = 90;
    map_cam.rect = {0.79f, 0.6f, 0.19f, 0.3f};
    map_cam.depth = 2;
    map_cam.far_clip = 400;
    d.MapCamera = &map;
    // The start camera: ahead of the grid, looking back at the cars.
    Node& start = named("Start Camera", root, true);
    start.transform().set_position(layout.startPosition + facing * Vec3(-9, 3.5f, 14));
    start.transform().set_rotation(facing * engine::math::euler({10, 150, 0}));
    auto& start_cam = start.add_component<engine::Camera>();
    start_cam.depth = 3;
    start_cam.far_clip = 1500;
    d.StartCam = &start;
}

// The rig's start animation: it runs the NOS hand-over near the end of the launch boost and
// the boost effects just after.
void start_animation(RaceDirector& d, Node& root) {
    Node& n = named("Start Animation", root, true);
    auto& player = n.add_component<engine::AnimationPlayer>();
    auto clip = std::make_shared<engine::AnimationClip>("Start");
    clip->add_event(2.0f, "T3");
    clip->add_event(2.5f, "Boost_ON");
    clip->set_length(3.0f);
    player.add_clip(clip);
    player.event_receiver = &root;
    player.set_enabled(false);
    d.cameraAnimator = &player;
}

// The objects the director switches on whose behaviour other parts of the race bring.
void rule_objects(RaceDirector& d, Node& root) {
    Node& rules = named("Rules", root, true);
    for (int i = 0; i < 5; ++i)
        d.Opponent_Poition.emplace_back(&named("Opponent Position " + std::to_string(i), rules));
    d.Eliminated_Pannel = &named("Eliminated_Pannel", rules);
    d.CheckPointsPannel = &named("CheckPointsPannel", rules);
    d.Hits_Pannel = &named("Hits_Pannel", rules);
    d.DriftPoints = &named("DriftPoints", rules);
    d.Drift_Manager_Pannel = &named("Drift_Manager_Pannel", rules);
    d.Smoke = &named("Smoke", rules);
    d.positionIndicator = &named("positionIndicator", rules);
    d.positionPanel = &named("positionPanel", rules);
    d.Start321 = &named("Start321", rules);
    d.Next = &named("Next", rules);
}

Olvex_AIWaypointsContainer* course(const CourseLayout& layout) {
    Node* path = layout.waypoints;
    if (!path) return nullptr;
    if (auto* c = path->get_component<Olvex_AIWaypointsContainer>()) return c;
    auto& c = path->add_component<Olvex_AIWaypointsContainer>();
    for (int i = 0; i < path->child_count(); ++i) c.waypoints.emplace_back(path->child(i));
    return &c;
}

// Opponents stand on the grid, their controllers and drivers off until the director's AICar
// step. Every opponent is off until the set-up switches it on, but a third one, which the
// two- and three-opponent directors expect on already.
void opponents(RaceDirector& d, const CourseLayout& layout) {
    Olvex_AIWaypointsContainer* path = course(layout);
    const bool knock_out = d.row().knockOut;
    const float factor = d.row().speedFactor;
    float* speeds[4] = {&d.AICars_Speed1, &d.AICars_Speed2, &d.AICars_Speed3, &d.AICars_Speed4};
    for (std::size_t i = 0; i < layout.opponents.size(); ++i) {
        Node& car = *layout.opponents[i];
        auto& controller = car_controller(car);
        if (!car.get_component<Olvex_AICarController>()) make_opponent(car, path);
        car.get_component<Olvex_AICarController>()->set_enabled(false);
        // Typed a little under the car's own top speed, so a clean drive beats them.
        if (i < 4) *speeds[i] = controller.maxspeed * 0.88f / factor;
        // Parked by its switched-off controller and driver: the director's AICar step switches
        // them on, and the car may then be driven.
        controller.set_enabled(false);
        controller.canControl = true;
        if (knock_out)
            if (auto* body = car.get_component<engine::RigidBody>()) {
                body->set_kinematic(true);
                body->set_use_gravity(false);
            }
        car.set_active(i == 2);
        d.AICars.emplace_back(&car);
    }
}

engine::Text* text_of(Node& n) { return n.get_component<engine::Text>(); }

// The opponents race under a parent of their own: the elimination rounds count its children,
// and a knocked-out car leaves it.
Node& opponents_parent(Node& root, const CourseLayout& layout) {
    Node& cars = engine::create_node("AICars", &root);
    for (Node* car : layout.opponents)
        if (car) car->set_parent(&cars);
    return cars;
}

// The level's clock or rule timer and the rankings of its cars, which the director's start
// chain switches on.
void race_rules(RaceDirector& d, Node& root, int level, const CourseLayout& layout,
                const PlayerRig& rig) {
    RuleScene scene;
    scene.playerCar = rig.shown;
    scene.chaseCamera = rig.cameraRig;
    scene.controls = rig.controls;
    scene.mapCamera = d.MapCamera.get();
    scene.aiCars = &opponents_parent(root, layout);
    for (Node* car : layout.opponents)
        if (car) scene.roster.push_back(car->name());
    const LevelRules rules = build_level_rules(level, scene);
    d.G_Time = rules.gTime;
    d.Timer = rules.timer;
    // The four-opponent race starts its clock through its rule-clock link, not the race clock's.
    if (!d.Timer && d.row().timerAtT2 && !d.row().gTimeAtT2) d.Timer = rules.gTime;
    const std::vector<Node*> ranked = wire_course_rules(level, rules, layout, rig.shown);
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        PositionManager* ranker = ranked[i]->get_component<PositionManager>();
        if (i == 0 && rig.shown)
            d.carRanking = ranker;
        else
            d.aiCarsRanking.emplace_back(ranker);
    }
}

// The pre-race panel: the level's title and rule, and one row per racer with its place, name
// and time cells. It shows until the launch boost ends, then gives way to the controls.
void pre_race_panel(RaceDirector& d, Node& root, const CourseLayout& layout, const PlayerRig& rig,
                    int level) {
    Node& canvas = ui_kit::canvas("Pre-Race", 6);
    canvas.set_parent(&root);
    Node& panel = named("Pre-Race Panel", canvas);
    ui_kit::image(panel, "Backdrop", {640, 330}, {720, 430}, {0.05f, 0.06f, 0.09f, 0.78f});
    d.level_description_title =
        text_of(ui_kit::label(panel, "Title", "", {640, 150}, {680, 50}, 34));
    d.Level_Description_Pause = text_of(ui_kit::label(panel, "Description", "", {640, 200},
                                                      {680, 40}, 20, {0.95f, 0.85f, 0.55f, 1}));
    d.data_title = "Level " + std::to_string(level);
    d.Data = level_rule(level);
    for (int r = 0; r < 5; ++r) {
        Node& row = named("Row " + std::to_string(r + 1), panel);
        const float y = 250 + 50.0f * r;
        Node& place = named("Place", row, false);
        ui_kit::label(place, "Text", std::to_string(r + 1), {420, y}, {60, 40}, 24);
        Node& name = named("Name", row, false);
        Node& name_text =
            ui_kit::label(name, "Text", r == 0 ? "You" : "-", {600, y}, {260, 40}, 24);
        Node& time = named("Time", row, false);
        Node& time_text = ui_kit::label(time, "Text", "--:--", {820, y}, {140, 40}, 24);
        d.PlayerWith_Opponent.emplace_back(&row);
        d.playerPos.playerIndex.emplace_back(&place);
        d.playerPos.playerName.emplace_back(&name);
        d.playerPos.playertime.emplace_back(&time);
        // The roster writes the opponents' names and times from entry 0 up: rows 2 onward.
        if (r >= 1) {
            d.OpponentNames.emplace_back(text_of(name_text));
            d.ShowTime.emplace_back(text_of(time_text));
        }
    }
    auto& start = root.add_component<StartPannel>();
    start.Start_Pannel = &panel;
    start.ControlButtons = rig.controls;
    if (layout.startGrid) start.Start_Point = layout.startGrid;
    start.Time = static_cast<float>(boost_end(d.row()));
    // The rows of a row table come on with the director's set-up.
    panel.set_active(false);
}

// The player's models track this level's course (their first frame comes before the level is
// switched on, so they could not find it by its tag).
void player_course(const CourseLayout& layout, const PlayerRig& rig) {
    if (!rig.carObject) return;
    Olvex_AIWaypointsContainer* path = course(layout);
    for (auto* tracker : rig.carObject->get_components_in_children<currentwaypoint>(true))
        tracker->waypoints_Container = path;
}

void player_links(RaceDirector& d, const PlayerRig& rig) {
    d.Car = rig.shown;
    d.Varnok = rig.carObject;
    d.Varnok1 = rig.carObject;
    d.OlvexCamera = rig.cameraRig;
    d.OlvexCamera_Camera = rig.camera;
    d.OlvexCamera_Position = rig.pivot;
    d.Control = rig.controls;
    d.NOS = rig.nos;
    d.Gas = rig.gas;
    for (Node* fx : rig.nosEffects) d.NOS_Effect.emplace_back(fx);
    d.CameraSpeedEffect = rig.cameraSpeedEffect;
    d.NOS_Script = rig.nosScript;
}

// The chase camera's pivot before the chase takes it: above and behind the car.
void pivot_pose(RaceDirector& d, const CourseLayout& layout) {
    if (d.row().pose == DirectorRow::Pose::World) {
        const engine::Quat facing = engine::math::euler(layout.startEuler);
        const Vec3 p = layout.startPosition + facing * Vec3(0, 3, -8);
        d.Position_X = p.x, d.Position_Y = p.y, d.Position_Z = p.z;
        d.Rotation_X = layout.startEuler.x + 12;
        d.Rotation_Y = layout.startEuler.y;
        d.Rotation_Z = 0;
        return;
    }
    d.Position_Y = 0;
    d.Position_Z = 0;
}

}  // namespace

const char* level_director(int level) {
    return level >= 1 && level <= kCareerLevels ? kDirectors[level - 1] : "";
}

RaceDirector* build_level_start(int level, Node& root, const CourseLayout& layout,
                                const PlayerRig& rig) {
    start_grid(root, layout, rig, level);
    player_course(layout, rig);
    RaceDirector* d = add_director(level_director(level), root);
    if (!d) return nullptr;
    player_links(*d, rig);
    pivot_pose(*d, layout);
    cameras(*d, root, layout);
    start_animation(*d, root);
    rule_objects(*d, root);
    opponents(*d, layout);
    race_rules(*d, root, level, layout, rig);
    pre_race_panel(*d, root, layout, rig, level);
    wire_finish_gates(level, root, layout, rig, *d);
    place_level_utilities(level, root, layout, rig, *d);
    return d;
}

}  // namespace content
