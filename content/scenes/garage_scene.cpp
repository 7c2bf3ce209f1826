#include "content/scenes/garage_scene.h"

#include <string>

#include "content/cars/car_models.h"
#include "content/scenes/car_dressing.h"
#include "content/scenes/garage_colours.h"
#include "content/scenes/garage_extras.h"
#include "content/scenes/garage_ui.h"
#include "engine/audio/audio_listener.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/services/services_config.h"
#include "game/common/Tags.h"
#include "game/common/Templates.h"
#include "game/front_end/GameQuit.h"
#include "game/garage/CameraLerp.h"
#include "game/garage/CameraRotate.h"
#include "game/garage/GarageCode.h"
#include "game/garage/GarageNew.h"
#include "game/garage/GarageScript.h"
#include "game/garage/Garage_Car_Wheels.h"
#include "game/garage/NewCameraRotate.h"
#include "game/garage/TyresRotation.h"
#include "game/garage/TyresRotation2.h"

namespace content {
namespace {

using engine::Node;
using engine::Vec3;
using engine::Vec4;
namespace mb = engine::mesh_builders;

std::shared_ptr<engine::Material> surface(const Vec4& c, float smooth = 0.2f) {
    auto m = std::make_shared<engine::Material>(engine::ShaderKind::Opaque);
    m->color = c;
    m->smoothness = smooth;
    return m;
}

std::shared_ptr<engine::Material> glow(const Vec4& c) {
    auto m = surface(c, 0.5f);
    m->emission_enabled = true;
    m->emission_color = c;
    return m;
}

Node& block(Node& parent, const std::string& name, const Vec3& size, const Vec3& at,
            const std::shared_ptr<engine::Material>& m, float yaw = 0) {
    Node& n = engine::create_node(name, &parent);
    n.transform().set_local_position(at);
    n.transform().set_local_euler_angles({0, yaw, 0});
    n.add_component<engine::MeshFilter>(mb::box(size));
    n.add_component<engine::MeshRenderer>(m);
    return n;
}

Node& drum(Node& parent, const std::string& name, float radius, float height, const Vec3& at,
           const std::shared_ptr<engine::Material>& m) {
    Node& n = engine::create_node(name, &parent);
    n.transform().set_local_position(at);
    n.add_component<engine::MeshFilter>(mb::cylinder(radius, height, 48));
    n.add_component<engine::MeshRenderer>(m);
    return n;
}

void lighting() {
    engine::RenderSettings& s = engine::RenderSettings::current();
    s.ambient_light = Vec4(0.36f, 0.36f, 0.4f, 1);
    s.fog.enabled = false;
    Node& key = engine::create_node("Key Light");
    key.transform().set_euler_angles({55, 40, 0});
    key.add_component<engine::Light>().intensity = 0.9f;
    Node& fill = engine::create_node("Fill Light");
    fill.transform().set_euler_angles({35, 220, 0});
    auto& f = fill.add_component<engine::Light>();
    f.intensity = 0.35f;
    f.color = Vec4(0.7f, 0.8f, 1, 1);
    for (int i = 0; i < 3; ++i) {
        Node& lamp = engine::create_node("Ceiling Lamp " + std::to_string(i + 1));
        lamp.transform().set_position({-4.0f + 4.0f * static_cast<float>(i), 5.2f, 0.5f});
        auto& l = lamp.add_component<engine::Light>();
        l.type = engine::LightType::Point;
        l.range = 9;
        l.intensity = 0.8f;
        l.color = Vec4(1, 0.95f, 0.85f, 1);
    }
}

// A workshop bay: polished floor with bay markings, block walls, a roller door behind the
// turntable, striplights, and the kit of a garage along the walls.
void room() {
    Node& room = engine::create_node("Showroom");
    const auto floor = surface({0.16f, 0.17f, 0.19f, 1}, 0.75f);
    const auto wall = surface({0.42f, 0.43f, 0.45f, 1}, 0.1f);
    const auto trim = surface({0.95f, 0.72f, 0.12f, 1}, 0.3f);
    const auto steel = surface({0.55f, 0.57f, 0.6f, 1}, 0.7f);
    const auto red = surface({0.7f, 0.1f, 0.08f, 1}, 0.4f);
    const auto rubber = surface({0.06f, 0.06f, 0.07f, 1}, 0.05f);
    block(room, "Floor", {30, 0.2f, 30}, {0, -0.1f, 0}, floor);
    block(room, "Back Wall", {30, 8, 0.3f}, {0, 4, 9}, wall);
    block(room, "Left Wall", {0.3f, 8, 30}, {-10, 4, 0}, wall);
    block(room, "Right Wall", {0.3f, 8, 30}, {10, 4, 0}, wall);
    block(room, "Front Wall", {30, 8, 0.3f}, {0, 4, -12}, wall);
    block(room, "Ceiling", {30, 0.2f, 30}, {0, 6.5f, 0}, surface({0.2f, 0.2f, 0.22f, 1}));
    // The roller door and its frame.
    block(room, "Roller Door", {7, 4.6f, 0.1f}, {0, 2.3f, 8.8f}, steel);
    for (int i = 0; i < 11; ++i)
        block(room, "Door Rib " + std::to_string(i + 1), {7, 0.05f, 0.14f},
              {0, 0.3f + 0.42f * static_cast<float>(i), 8.72f}, wall);
    block(room, "Door Frame L", {0.3f, 4.9f, 0.3f}, {-3.65f, 2.45f, 8.75f}, trim);
    block(room, "Door Frame R", {0.3f, 4.9f, 0.3f}, {3.65f, 2.45f, 8.75f}, trim);
    block(room, "Door Lintel", {7.6f, 0.3f, 0.3f}, {0, 4.9f, 8.75f}, trim);
    // Bay lines round the turntable and a hazard strip at the wall.
    block(room, "Bay Line L", {0.12f, 0.01f, 9}, {-3.8f, 0.005f, 0}, trim);
    block(room, "Bay Line R", {0.12f, 0.01f, 9}, {3.8f, 0.005f, 0}, trim);
    block(room, "Wall Strip", {30, 0.4f, 0.05f}, {0, 0.2f, 8.83f}, trim);
    // Striplights under the ceiling.
    for (int i = 0; i < 3; ++i)
        block(room, "Striplight " + std::to_string(i + 1), {0.25f, 0.08f, 5},
              {-4.0f + 4.0f * static_cast<float>(i), 6.35f, 1}, glow({1, 0.97f, 0.9f, 1}));
    // A tool chest and a bench on the left, tyre stacks and a drum on the right.
    block(room, "Tool Chest", {1.4f, 1.1f, 0.6f}, {-7.5f, 0.55f, 7.8f}, red);
    for (int i = 0; i < 4; ++i)
        block(room, "Drawer " + std::to_string(i + 1), {1.3f, 0.03f, 0.02f},
              {-7.5f, 0.25f + 0.22f * static_cast<float>(i), 7.49f}, steel);
    block(room, "Bench Top", {3, 0.1f, 0.9f}, {-5, 0.95f, 8.2f}, surface({0.45f, 0.3f, 0.18f, 1}));
    block(room, "Bench Leg L", {0.1f, 0.9f, 0.8f}, {-6.4f, 0.45f, 8.2f}, steel);
    block(room, "Bench Leg R", {0.1f, 0.9f, 0.8f}, {-3.6f, 0.45f, 8.2f}, steel);
    block(room, "Peg Board", {3, 1.4f, 0.05f}, {-5, 2.1f, 8.8f}, surface({0.62f, 0.5f, 0.35f, 1}));
    for (int stack = 0; stack < 2; ++stack)
        for (int t = 0; t < 4; ++t)
            drum(room, "Tyre " + std::to_string(stack * 4 + t + 1), 0.45f, 0.28f,
                 {6.2f + 1.1f * static_cast<float>(stack), 0.15f + 0.3f * static_cast<float>(t),
                  7.6f},
                 rubber);
    drum(room, "Oil Drum", 0.35f, 1.0f, {8.3f, 0.5f, 6.4f}, surface({0.1f, 0.3f, 0.65f, 1}, 0.4f));
    // A sign over the door.
    block(room, "Sign", {4.4f, 0.7f, 0.08f}, {0, 5.6f, 8.8f}, glow({0.95f, 0.55f, 0.1f, 1}));
}

// A wheel balancer by the right wall spinning its tyre, and a tyre changer whose tyre spins
// up when the bay first shows.
void wheel_machines() {
    Node& machines = engine::create_node("Wheel Machines");
    const auto body = surface({0.15f, 0.35f, 0.7f, 1}, 0.4f);
    const auto rubber = surface({0.07f, 0.07f, 0.08f, 1}, 0.05f);
    const auto rim = surface({0.8f, 0.8f, 0.82f, 1}, 0.8f);
    auto tyre_on = [&](const std::string& name, const Vec3& at) -> Node& {
        // The spindle's x axis is the tyre's axle.
        Node& spindle = engine::create_node(name, &machines);
        spindle.transform().set_position(at);
        spindle.transform().set_euler_angles({0, 90, 0});
        Node& tyre = drum(spindle, "Tyre", 0.42f, 0.25f, {0, 0, 0}, rubber);
        tyre.transform().set_local_euler_angles({0, 0, 90});
        Node& hub = drum(spindle, "Rim", 0.26f, 0.27f, {0, 0, 0}, rim);
        hub.transform().set_local_euler_angles({0, 0, 90});
        block(spindle, "Spoke", {0.28f, 0.5f, 0.05f}, {0, 0, 0}, rim);
        return spindle;
    };
    block(machines, "Balancer", {0.7f, 1.0f, 0.6f}, {8.6f, 0.5f, 3.2f}, body);
    tyre_on("Balancer Wheel", {8.6f, 1.35f, 2.75f}).add_component<TyresRotation>();
    block(machines, "Tyre Changer", {0.8f, 0.7f, 0.8f}, {8.5f, 0.35f, 0.2f}, body);
    tyre_on("Changer Wheel", {8.5f, 1.1f, 0.2f}).add_component<TyresRotation2>();
}

// The turntable the shown car stands on, at the orbit's centre.
void turntable() {
    Node& table = engine::create_node("Turntable");
    drum(table, "Plinth", 3.4f, 0.12f, {0, 0.06f, 0}, surface({0.1f, 0.1f, 0.11f, 1}, 0.8f));
    drum(table, "Ring", 3.5f, 0.04f, {0, 0.02f, 0}, glow({0.95f, 0.6f, 0.1f, 1}));
}

// The seven showroom cars on the turntable. They live in the persistent showroom object (tagged
// "Cars", made once per run at start-up): built into it on the first visit and found there on
// later ones, so each car keeps what the last visit showed. A garage loaded without it (straight
// into the scene) builds them in a node of its own. Each body shares its material across visits.
Node& showroom_root() {
    Node* kept = GameQuit::rtCars.get();
    Node& cars = kept ? *kept : engine::create_node("Showroom Cars");
    cars.transform().set_position({0, 0.12f, 0});
    cars.transform().set_euler_angles({0, -35, 0});
    return cars;
}

Node& showroom_car(Node& cars, int n, const std::shared_ptr<engine::Material>& paint) {
    const std::string name = "Showroom Car " + std::to_string(n);
    if (Node* built = cars.find_child(name)) return *built;
    Node& car = build_car_display(n, name, paint, &cars);
    if (n == 1) {
        // Car 1's tuning places its body from a mount 0.19 up and 0.45 forward.
        Node& mount = engine::create_node("Suspension Mount", &car);
        mount.transform().set_local_position({0, 0.19f, 0.45f});
        car.find_child("Body")->set_parent(&mount, false);
    }
    add_rim_appliers(car, n);
    return car;
}

std::vector<engine::Ref<Node>> showroom_cars(GarageCode& garage, Garage_Car_Wheels& shop) {
    Node& cars = showroom_root();
    std::vector<engine::Ref<Node>> out;
    for (int n = 1; n <= templates::CarCount; ++n) {
        auto paint = showroom_paint(n);
        Node& car = showroom_car(cars, n, paint);
        const auto wheels = wheel_models(car);
        for (std::size_t w = 0; w < 4; ++w)
            if (Node* wheel = wheels[w].get())
                shop.Tyres_Car[static_cast<std::size_t>(n - 1)][w] = rim_list(*wheel);
        car.set_active(false);
        out.emplace_back(&car);
        garage.carBody.push_back(paint);
    }
    return out;
}

// Shows the persistent showroom cars while the garage is loaded and hides them when it goes;
// it wakes before the orbit camera looks for them. Its own hold-to-orbit moves only this marker.
void showroom_keeper() { engine::create_node("Showroom Keeper").add_component<NewCameraRotate>(); }

// The main camera, orbiting the turntable, and the close-up camera with its three views.
void cameras(GarageCode& garage) {
    Node& centre = engine::create_node("Orbit Centre");
    centre.transform().set_position({0, 0.7f, 0});
    Node& local_car = engine::create_node("Local Car");
    local_car.set_active(false);

    Node& main = engine::create_node("Main Camera");
    main.set_tag(tags::MainCamera);
    main.transform().set_euler_angles({14, 35, 0});
    auto& cam = main.add_component<engine::Camera>();
    cam.field_of_view = 50;
    cam.clear_flags = engine::ClearFlags::SolidColor;
    cam.background_color = Vec4(0.1f, 0.1f, 0.11f, 1);
    main.add_component<engine::AudioListener>();
    auto& orbit = main.add_component<CameraRotate>();
    orbit.localTarget = &centre;
    orbit.localCarObject = &local_car;
    orbit.averageDistance = 8;
    orbit.minDistance = 4.5f;
    orbit.maxDistance = 14;
    orbit.yMinLimit = 2;
    orbit.yMaxLimit = 60;
    // Around the persistent showroom cars the orbit keeps the centre's height above them.
    if (Node* kept = GameQuit::rtCars.get())
        orbit.targetOffset = kept->transform().position() - centre.transform().position();
    // Placed on its orbit, so the first frame shows the car framed.
    main.transform().set_position(centre.transform().position() -
                                  main.transform().rotation() * Vec3(0, 0, 8));

    Node& close = engine::create_node("Wheel Camera");
    close.transform().set_position(main.transform().position());
    close.transform().set_rotation(main.transform().rotation());
    auto& ccam = close.add_component<engine::Camera>();
    ccam.field_of_view = 45;
    ccam.clear_flags = engine::ClearFlags::SolidColor;
    ccam.background_color = cam.background_color;
    auto& glide = close.add_component<CameraLerp>();
    // The views stand in the cars' own space: x to the car's right, z forward. Each looks a
    // little past the car, so the car sits left of the panel on the right.
    // A frame of the garage's own standing where the cars stand, so the views go with the scene.
    Node& cars = engine::create_node("Showroom Frame");
    cars.transform().set_position(garage.Cars.front()->parent()->transform().position());
    cars.transform().set_rotation(garage.Cars.front()->parent()->transform().rotation());
    struct View {
        const char* name;
        Vec3 at, look;
    };
    for (const View& v : {View{"Wheels View", {-3.6f, 0.9f, 3.9f}, {-0.2f, 0.45f, 0.6f}},
                          View{"Paint View", {-4.4f, 2.3f, 4.6f}, {0.9f, 0.6f, -0.6f}},
                          View{"Tuning View", {-9.0f, 1.1f, 0.4f}, {0, 0.7f, -1.5f}}}) {
        Node& p = engine::create_node(v.name, &cars);
        p.transform().set_local_position(v.at);
        p.transform().set_local_rotation(engine::math::look_rotation(v.look - v.at));
        glide.CurrentPoint.emplace_back(&p);
    }
    close.set_active(false);
    garage.FollowCarCamera = &main;
    garage.WheelCamera = &close;
}

}  // namespace

void build_garage_scene() {
    lighting();
    room();
    wheel_machines();
    turntable();
    Node& controller = engine::create_node("Garage Controller");
    // Off while the scene is built, so the entry sees every link set.
    controller.set_active(false);
    auto& garage = controller.add_component<GarageCode>();
    garage.clr = garage_colours();
    auto& shop = engine::create_node("Rim Shop Controller").add_component<Garage_Car_Wheels>();
    shop.secondaryID = engine::services_config().string("secondary_ads.game_id");
    showroom_keeper();
    garage.Cars = showroom_cars(garage, shop);
    cameras(garage);
    build_garage_ui(garage, shop);
    engine::create_node("Garage Script").add_component<GarageScript>();
    engine::create_node("Garage Banner").add_component<GarageNew>();
    build_garage_extras();
    controller.set_active(true);
}

}  // namespace content
