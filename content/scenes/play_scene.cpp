#include "content/scenes/play_scene.h"

#include "content/assets/car_assets.h"
#include "content/cars/car_models.h"
#include "content/cars/opponent.h"
#include "content/cars/player_car_parts.h"
#include "content/hud/boost_hud.h"
#include "content/hud/control_hud.h"
#include "content/hud/dashboard_hud.h"
#include "content/hud/race_hud.h"
#include "content/levels/finish_gates.h"
#include "content/levels/ground.h"
#include "content/levels/level_roots.h"
#include "content/levels/level_start.h"
#include "content/levels/levels.h"
#include "content/levels/result_board.h"
#include "content/levels/rules_result_buttons.h"
#include "content/levels/steering_zones.h"
#include "content/levels/track_hazards.h"
#include "content/scenes/autodrive.h"
#include "content/scenes/car_dressing.h"
#include "content/scenes/chase_camera.h"
#include "content/scenes/jump_cameras.h"
#include "content/scenes/race_intro.h"
#include "content/scenes/race_paint.h"
#include "content/scenes/race_report.h"
#include "content/scenes/settings_panel.h"
#include "content/scenes/waypoint_autodrive.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/prefs.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/ObjectNames.h"
#include "game/common/SavedKeys.h"
#include "game/common/Tags.h"
#include "game/common/Templates.h"
#include "game/garage/CheckCar.h"
#include "game/garage/CheckCar1.h"
#include "game/player_car/Control.h"
#include "game/player_car/DriftManager.h"
#include "game/player_car/MyPlayer.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_UIController.h"
#include "game/player_car/PlayerSensor.h"
#include "game/player_car/Raycast_L.h"
#include "game/race/ButtonsCode.h"
#include "game/race/CameraEffects.h"
#include "game/race/RaceDirector.h"
#include "game/race/Restart.h"
#include "game/race/SelectLevel.h"
#include "game/race/SelectRoad.h"
#include "game/race/nextlevelupdater.h"

namespace content {

using engine::Node;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr float kRoadLength = 2400;
// Where the car starts when the active level marks no start point: the road's near end.
const Vec3 kDefaultStart{0, 0.05f, 0};

// The sky the race scene starts with; a level's course brings its own sun or moon and sky.
void light_and_sky(bool sun_here) {
    engine::RenderSettings& s = engine::RenderSettings::current();
    s.ambient_light = Vec4(0.45f, 0.43f, 0.42f, 1);
    s.sky_top_color = Vec4(0.28f, 0.5f, 0.86f, 1);
    s.sky_horizon_color = Vec4(0.86f, 0.84f, 0.78f, 1);
    s.fog.enabled = true;
    s.fog.mode = engine::FogMode::Linear;
    s.fog.color = s.sky_horizon_color;
    s.fog.start = 300;
    s.fog.end = 1500;
    if (!sun_here) return;
    Node& sun = engine::create_node("Sun");
    sun.transform().set_euler_angles({48, 30, 0});
    sun.add_component<engine::Light>().intensity = 1.1f;
}

// The two roads lie in one place: the road selector shows one of them. When a level's course
// is built it carries its own road and land, and these hold nothing; without one (no level is
// activated) they are the ground the car stands on.
Node& road(const char* name, const char* verge, const Vec4& verge_color, const Vec4& road_color,
           bool lay) {
    Node& root = engine::create_node(name);
    if (!lay) return root;
    const float mid = kRoadLength * 0.5f - 100;
    slab(std::string(name) + " Verge", {0, 0, mid}, {600, kRoadLength + 400}, verge, verge_color,
         -0.02f, 2)
        .set_parent(&root);
    slab(std::string(name) + " Surface", {0, 0, mid}, {24, kRoadLength}, kAsphalt, road_color)
        .set_parent(&root);
    return root;
}

void roads(bool lay) {
    Node& desert =
        road("Desert Road", kSand, {0.84f, 0.71f, 0.47f, 1}, {0.42f, 0.38f, 0.33f, 1}, lay);
    Node& city = road("City Road", kGrass, {0.3f, 0.47f, 0.22f, 1}, {0.24f, 0.24f, 0.26f, 1}, lay);
    auto& selector = engine::create_node("Road Selector").add_component<SelectRoad>();
    selector.desertRoad = &desert;
    selector.cityRoad = &city;
}

// The position badge over the player car: one arrow for car 1, the other for the rest.
std::vector<engine::Ref<Node>> badge_arrows(Node& car) {
    std::vector<engine::Ref<Node>> arrows;
    const Vec4 colors[2] = {{0.2f, 0.85f, 0.35f, 1}, {0.95f, 0.75f, 0.2f, 1}};
    for (int i = 0; i < 2; ++i) {
        Node& a = engine::create_node(i == 0 ? "Badge Arrow" : "Badge Arrow Car 1", &car);
        a.transform().set_local_position({0, 2.1f, 0});
        a.add_component<engine::MeshFilter>(engine::mesh_builders::box({0.35f, 0.12f, 0.35f}));
        auto m = std::make_shared<engine::Material>(engine::ShaderKind::Opaque);
        m->color = colors[i];
        a.add_component<engine::MeshRenderer>(m);
        a.set_active(false);
        arrows.emplace_back(&a);
    }
    return arrows;
}

// Dust drifting past the camera before the career is won, gold sparks after.
Node& camera_effect(Node& camera, const char* name, const Vec4& color, float rate) {
    Node& n = engine::create_node(name, &camera);
    n.transform().set_local_position({0, 0, 6});
    auto& ps = n.add_component<engine::ParticleSystem>();
    ps.shape = engine::ParticleShape::Sphere;
    ps.shape_radius = 6;
    ps.start_speed = {0.2f, 0.8f};
    ps.start_lifetime = {2, 4};
    ps.start_size = {0.04f, 0.1f};
    ps.start_color = color;
    ps.rate_over_time = rate;
    ps.world_space = false;
    ps.end_color_multiplier = {1, 1, 1, 0};
    n.set_active(false);
    return n;
}

engine::AudioClipPtr click_clip() { return engine::clip_synth::click("Click"); }

struct Scene {
    Node* car = nullptr;  // the shown model
    Node* carObject = nullptr;
    Node* camera_rig = nullptr;
    Node* camera = nullptr;
    Node* controls = nullptr;
    SteeringRays rays;
};

// The car the scene authors as shown: the saved choice, or car 1 when it is outside 1..7
// (CheckCar leaves the authored model shown then).
int authored_car() {
    const int n = engine::Prefs::get_int(keys::Choose_Cars, 1);
    return n >= 1 && n <= templates::CarCount ? n : 1;
}

// The player's car object holds one model of each car, all named `Varnok` and tagged "Player";
// only the shown one is ever switched on, so lookups by name or tag find it. The models stand
// kinematic on the grid until the start chain's launch boost releases them.
Node& player_car_object(int shown, Node*& shown_model) {
    Node& object = engine::create_node("Player Car");
    object.set_tag(CheckCar1::PlayerParent);
    // Off while the models are built, so the hidden ones never wake.
    object.set_active(false);
    auto& choice = object.add_component<CheckCar>();
    for (int n = 1; n <= templates::CarCount; ++n) {
        Node& car = build_car(n, names::Varnok, Vec3(0), engine::Quat(1, 0, 0, 0), &object);
        car.set_tag(tags::Player);
        add_player_course_tracking(car);
        // Its own sounds flat, and the parked opponents it passes released.
        car.add_component<MyPlayer>();
        car.add_component<PlayerSensor>();
        add_player_car_parts(car, n);
        add_paint_applier(car, n);
        add_rim_appliers(car, n);
        if (auto* body = car.get_component<engine::RigidBody>()) body->set_kinematic(true);
        car.set_active(n == shown);
        choice.Cars.emplace_back(&car);
        if (n == shown) shown_model = &car;
    }
    add_tuning_appliers(object, choice.Cars, *shown_model);
    return object;
}

// The five NOS effect objects of the boost hand-over and the object carrying NOS_Boost.
void boost_objects(Node& car_object, PlayerRig& rig) {
    for (int i = 1; i <= 5; ++i) {
        Node& fx = engine::create_node("NOS Effect " + std::to_string(i), &car_object);
        fx.set_active(false);
        rig.nosEffects.push_back(&fx);
    }
    rig.nosScript = &engine::create_node("NOS_Script");
}

Olvex_UIController* pedal(Node& controls, const char* name) {
    for (auto* p : controls.get_components_in_children<Olvex_UIController>(true))
        if (p->node().name() == name) return p;
    return nullptr;
}

Scene player_car(PlayerRig& rig) {
    Scene s;
    Node& object = player_car_object(authored_car(), s.car);
    s.carObject = &object;
    Node& car = *s.car;
    s.camera_rig = &build_chase_camera(car);
    s.camera = s.camera_rig->find_child("Pivot/Camera");
    s.controls = build_control_hud(car_controller(car), true).canvas;
    s.rays = add_steering_assist(car, authored_car(), *s.controls);
    add_brake_strip(car, authored_car(), *s.controls);
    object.set_active(true);
    rig.carObject = &object;
    rig.shown = &car;
    rig.cameraRig = s.camera_rig;
    rig.pivot = s.camera_rig->find_child("Pivot");
    rig.camera = s.camera;
    rig.controls = s.controls;
    rig.nos = pedal(*s.controls, "NOS");
    rig.gas = pedal(*s.controls, "Gas");
    Node& speed_fx = engine::create_node("CameraSpeedEffect", s.camera);
    speed_fx.set_active(false);
    rig.cameraSpeedEffect = &speed_fx;
    boost_objects(object, rig);
    return s;
}

}  // namespace

void RaceSceneStart::on_frame() {
    if (engine::Node* n = controller.get()) n->set_active(true);
    if (handOverSteering) {
        // No start chain on this level: the car is released and steered at once.
        if (engine::Node* car = playerCar.get())
            if (auto* body = car->get_component<engine::RigidBody>()) body->set_kinematic(false);
        ButtonsCode::playerCarControl = true;
        note_handover(engine::Time::time_precise());
    }
    set_enabled(false);
}

void build_play_scene() {
    // The steering-assist rays share their flags across the class; each race starts with them
    // down.
    Raycast_L::ResetShared();
    apply_level_option();
    const int active = level_to_activate();
    light_and_sky(active == 0);
    roads(active == 0);
    PlayerRig rig;
    const Scene s = player_car(rig);

    // The controller's node is off at load; RaceSceneStart switches it on after the level
    // activation (see ButtonsCode.h for why).
    Node& controller_node = engine::create_node("Play Controller");
    auto& controller = controller_node.add_component<ButtonsCode>();
    controller_node.set_active(false);

    Node& activator_node = engine::create_node("Level Activator");
    auto& activator = activator_node.add_component<SelectLevel>();
    activator.Click = click_clip();
    auto& effects = s.camera->add_component<CameraEffects>();
    const RaceHud hud = build_race_hud(controller, activator, effects);
    add_settings_panel(*hud.settings_slot, s.controls->get_component_in_children<Control>(true),
                       {640, 635});

    Node& brake_zones = engine::create_node("Brake Zones");
    brake_zones.set_active(false);
    activator.brakeZoneObj = &brake_zones;
    Node& levels = engine::create_node("Levels");
    RaceDirector* director = nullptr;
    for (int n = 1; n <= kTutorialLevelEntry; ++n) {
        Node& root = build_level_root(n, levels, n == active, &rig);
        activator.Levels.emplace_back(&root);
        if (n == active) director = root.get_component<RaceDirector>();
    }
    if (director) {
        // The drift level's director switches the drift scoring and its canvas on.
        director->driftManager = hud.drift_manager;
        if (hud.drift_canvas)
            director->driftCanvas = hud.drift_canvas->get_component<engine::Canvas>();
        link_gate_drift_canvas(director->node(), hud.drift_canvas);
        link_result_board_drift(director->node(), hud.drift_manager);
    }
    activator.lcoin = hud.coins;
    // Every career race opens with its intro, which shows the dashboard as it hands over.
    const Dashboard dash = build_dashboard();
    if (active >= 1 && active <= kCareerLevels) {
        dash.panel->set_active(false);
        build_race_intro(active, *activator.Levels[static_cast<std::size_t>(active - 1)], *s.car,
                         dash.panel, s.controls->get_component_in_children<Control>(true));
    }
    const BoostHud boost = build_boost_hud(*hud.hud, *hud.nos, rig);
    if (director) link_boost(*director, boost);
    wire_nos_pickups(levels, car_controller(*s.car));
    wire_jump_cameras(levels, *s.camera_rig, *s.car);
    wire_track_hazards(levels, controller, rig);
    add_rules_result_buttons(levels, controller);
    wire_steering_zones(levels, s.rays);

    controller.ArrowList = badge_arrows(*s.car);
    controller.InternetAvaliability = hud.no_internet;
    controller.ControlButtons = s.controls;
    controller.enableGUI = hud.hud;
    controller.OlvexMainCamera = s.camera_rig;
    controller.CameraRendering = s.camera;
    controller.Drift_Canvas = hud.drift_canvas;
    controller.LevelsPannel = hud.levels_panel;
    controller.PausePannel = hud.pause_panel;
    controller.nosBtn = hud.nos;

    auto& rules = engine::create_node("Level Rule Switch").add_component<nextlevelupdater>();
    for (Node* rule : hud.level_rules) rules.levels.emplace_back(rule);
    auto& banner = engine::create_node("Level Banner Switch").add_component<Restart>();
    banner.levelpannel = hud.level_banner;
    effects.cameraEffects.emplace_back(
        &camera_effect(*s.camera, "Camera Effects", {0.9f, 0.8f, 0.6f, 0.5f}, 12));
    effects.playEffects.emplace_back(
        &camera_effect(*s.camera, "Play Effects", {1, 0.82f, 0.3f, 0.9f}, 30));

    auto& start = engine::create_node("Race Start").add_component<RaceSceneStart>();
    // The tutorial's pedals and scheme button need "EndTutorial" 0 until its end, which the
    // controller's wake would write 1; its own start chain hands the steering over.
    const bool tutorial = active == kTutorialLevelEntry;
    if (!tutorial) start.controller = &controller_node;
    start.playerCar = s.car;
    start.handOverSteering = director == nullptr && !tutorial;
    report_race();
    report_player_car(names::Varnok);
    if (engine::Application::option("autodrive") && active != 0) {
        // The level's start chain (or, without one, RaceSceneStart) hands the steering over.
        auto& driver = engine::create_node("Autodrive").add_component<WaypointAutodrive>();
        driver.level = active == kTutorialLevelEntry ? kTutorialLevel : active;
        driver.passRadius = static_cast<float>(level_table(driver.level).passRadius);
        driver.halfWidth = level_table(driver.level).roadWidth / 2;
        driver.handOver = false;
        // The tutorial ends by reloading into the career, where the run goes on.
        driver.quitWhenDone = engine::Application::headless() && !tutorial;
        // The race restores the car's 4.5x top speed, so nothing holds it back into a bend:
        // the driver trusts the grip its harder steering holds.
        driver.grip = 7;
        report_autodrive();
    }
}

}  // namespace content
