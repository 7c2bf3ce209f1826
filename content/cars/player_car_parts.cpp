#include "content/cars/player_car_parts.h"

#include <string>

#include "content/cars/car_models.h"
#include "content/levels/course_builder.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/pointer_events.h"
#include "game/player_car/DriftCollision.h"
#include "game/player_car/LeftPress.h"
#include "game/player_car/Olvex_Mirror.h"
#include "game/player_car/PedalHandlers.h"
#include "game/player_car/Raycast_L.h"
#include "game/player_car/RightPress.h"

namespace content {

using engine::Node;
using engine::Vec3;

namespace {

// A small picture at the top left, beside the light buttons and clear of the clock and the
// drift panel in the middle, looking back over the roof.
void mirror(Node& car, const CarModel& m) {
    Node& n = engine::create_node("Rear Mirror", &car);
    n.transform().set_local_position({0, m.clearance + m.bodySize.y + 0.35f, -m.bodySize.z * 0.5f});
    n.transform().set_local_euler_angles({6, 180, 0});
    auto& cam = n.add_component<engine::Camera>();
    cam.rect = {0.1f, 0.655f, 0.2f, 0.1f};
    cam.depth = 1;  // over the chase view
    cam.field_of_view = 40;
    cam.near_clip = 0.3f;
    // What is behind matters for a few hundred metres; the far land is the chase view's.
    cam.far_clip = 400;
    // Off until the mirror's first frame finds its car driven.
    cam.set_enabled(false);
    n.add_component<Olvex_Mirror>();
}

// A ray from the nose, turned `yaw` degrees about the car's up axis (negative to the left)
// and lifted a little so a rise in the road ahead is not taken for a wall. It sees the road's
// own fences and kerbs only.
Node& ray(Node& car, const CarModel& m, const char* name, float x, float yaw, float length,
          Node* key) {
    Node& n = engine::create_node(name, &car);
    n.transform().set_local_position({x, m.clearance + m.bodySize.y * 0.5f, m.bodySize.z * 0.5f});
    n.transform().set_local_euler_angles({-3, yaw, 0});
    auto& r = n.add_component<Raycast_L>();
    r.RayCastValue = length;
    r.Car = &car;
    r.KEY = key;
    // The car's own steering angles: the rays only press the button away from the wall.
    r.S_Angle_A = 40;
    r.S_Angle_B = 15;
    r.layerMask = 1 << kRoadLayer;
    n.set_active(false);
    return n;
}

// The first node named `name` at or under `n`, hidden ones included.
Node* named(Node& n, const std::string& name) {
    if (n.name() == name) return &n;
    for (int i = 0; i < n.child_count(); ++i)
        if (Node* found = named(*n.child(i), name)) return found;
    return nullptr;
}

engine::PointerEvents& events_of(Node& n) {
    if (auto* e = n.get_component<engine::PointerEvents>()) return *e;
    return n.add_component<engine::PointerEvents>();
}

template <class Press>
void bind(Node* button, const SteeringRays& rays) {
    if (!button) return;
    auto& press = button->add_component<Press>();
    press.L_Raycast = rays.left;
    press.R_Raycast = rays.right;
    press.L2_Raycast = rays.left2;
    press.R2_Raycast = rays.right2;
    events_of(*button).add_binding(engine::PointerEventKind::Down, &press, "In");
    events_of(*button).add_binding(engine::PointerEventKind::Up, &press, "Out");
}

// The high brake strip across the tail: a dark housing whose rear face, the lens, is the
// fifth material, so the pedals' texture switch can light it.
engine::MeshRenderer& brake_strip(Node& car, const CarModel& m) {
    Node& n = engine::create_node("Brake Strip", &car);
    n.transform().set_local_position(
        {0, m.clearance + m.bodySize.y * 0.85f, -m.bodySize.z * 0.5f - 0.04f});
    auto mesh = engine::mesh_builders::box({m.bodySize.x * 0.45f, 0.07f, 0.06f});
    std::vector<std::uint32_t> housing, lens;
    const auto& t = mesh->triangles();
    const auto& normals = mesh->normals();
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        auto& to = normals[t[i]].z < -0.5f ? lens : housing;
        to.insert(to.end(), {t[i], t[i + 1], t[i + 2]});
    }
    mesh->set_submesh_count(5);
    mesh->set_triangles(housing, 0);
    mesh->set_triangles(lens, 4);
    n.add_component<engine::MeshFilter>(mesh);
    auto dark = std::make_shared<engine::Material>(engine::ShaderKind::Opaque);
    dark->color = {0.08f, 0.08f, 0.09f, 1};
    auto glass = std::make_shared<engine::Material>(engine::ShaderKind::Opaque);
    glass->smoothness = 0.8f;
    // Submeshes 1..3 hold nothing; the housing's material stands in their slots.
    return n.add_component<engine::MeshRenderer>(
        std::vector<std::shared_ptr<engine::Material>>{dark, dark, dark, dark, glass});
}

}  // namespace

void add_brake_strip(Node& car, int number, Node& controls) {
    engine::MeshRenderer& strip = brake_strip(car, car_model(number));
    const std::vector<std::shared_ptr<engine::Texture>> looks = {
        engine::Texture::solid({0.3f, 0.03f, 0.03f, 1}),
        engine::Texture::solid({1, 0.12f, 0.08f, 1})};
    strip.material(4)->set_texture("_MainTex", looks[0]);
    for (auto* brake : controls.get_components_in_children<BrakePress>(true)) {
        auto& change = brake->node().add_component<ChangeTexture>();
        change.carMaterial = &strip;
        change.textures = looks;
        events_of(brake->node()).add_binding(engine::PointerEventKind::Down, &change, "onDown");
        events_of(brake->node()).add_binding(engine::PointerEventKind::Up, &change, "onUp");
    }
}

void add_player_car_parts(Node& car, int number) {
    const CarModel& m = car_model(number);
    mirror(car, m);
    // A hit on a corner wall of the drift levels starts the drift in progress over.
    car.add_component<DriftCollision>();
}

SteeringRays add_steering_assist(Node& car, int number, Node& controls) {
    const CarModel& m = car_model(number);
    SteeringRays rays;
    Node* panel = named(controls, "Buttons Panel");
    if (!panel) return rays;
    // The automatic-gas layout's buttons: the ones the rays press while a wall is near.
    Node* left_button = panel->find_child("Auto/Left");
    Node* right_button = panel->find_child("Auto/Right");
    const float half = m.bodySize.x * 0.5f;
    rays.left = &ray(car, m, "L_Raycast", -half, -30, 9, right_button);
    rays.right = &ray(car, m, "R_Raycast", half, 30, 9, left_button);
    rays.left2 = &ray(car, m, "L2_Raycast", -half * 0.5f, -12, 14, right_button);
    rays.right2 = &ray(car, m, "R2_Raycast", half * 0.5f, 12, 14, left_button);
    // Both layouts' buttons show the rays while held.
    bind<LeftPress>(left_button, rays);
    bind<LeftPress>(panel->find_child("Manual/Left"), rays);
    bind<RightPress>(right_button, rays);
    bind<RightPress>(panel->find_child("Manual/Right"), rays);
    return rays;
}

}  // namespace content
