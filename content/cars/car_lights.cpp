/*
 * Adds the working extras to a car whose body is already built: lights on the lamp glasses, an
 * exhaust trail and swinging suspension arms, plus the template of the sprung chassis joint. Lamps
 * and arms find what they attach to by node name, so add_car_lights has to follow the body builder
 * and add_suspension_arms has to follow the placing of the wheel colliders. A lamp's Olvex_Light
 * and its glass's Olvex_LightEmission refer to one Light, which ties beam and glow together. Sizes
 * and positions come from the CarModel, with heights measured from the ground the wheels rest on.
 */
#include "content/cars/car_lights.h"

#include <string>

#include "content/cars/car_models.h"
#include "engine/core/assets.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/player_car/Olvex_Exhaust.h"
#include "game/player_car/Olvex_Light.h"
#include "game/player_car/Olvex_LightEmission.h"
#include "game/player_car/Olvex_SuspensionArm.h"

namespace content {

namespace {

using engine::Node;
using engine::Vec3;
using engine::Vec4;
using Type = Olvex_Light::LightType;

// A lamp's light on a child of its glass, the glass glowing with it.
void lamp(Node& glass, Type type, engine::LightType kind, const Vec4& color, float range,
          bool red_glass, const Vec3& euler = Vec3(0)) {
    Node& n = engine::create_node("Light", &glass);
    n.transform().set_local_euler_angles(euler);
    auto& light = n.add_component<engine::Light>();
    light.type = kind;
    light.color = color;
    light.range = range;
    // Lamps start dark and stay so until something raises the intensity.
    light.intensity = 0;
    auto& ol = n.add_component<Olvex_Light>();
    ol._light = &light;
    ol.lightType = type;
    ol.inertia = type == Type::Indicator ? 2.0f : 0.5f;
    auto& glow = glass.add_component<Olvex_LightEmission>();
    glow.sharedLight = &light;
    // The glass needs its MeshRenderer before this runs. Both glass() and the body builders'
    // part() add one as they create the node.
    glow.lightRenderer = glass.get_component<engine::MeshRenderer>();
    glow.noTexture = red_glass;
}

// A small lamp glass of its own material.
Node& glass(Node& body, const std::string& name, const Vec3& size, const Vec3& at,
            const Vec4& color) {
    Node& n = engine::create_node(name, &body);
    n.transform().set_local_position(at);
    n.add_component<engine::MeshFilter>(engine::mesh_builders::box(size));
    // A new material for each call, so these glasses do not share one with each other or with the
    // body's lamps.
    auto m = std::make_shared<engine::Material>(engine::ShaderKind::Opaque);
    m->color = color;
    m->smoothness = 0.8f;
    n.add_component<engine::MeshRenderer>(m);
    return n;
}

// The exhaust's smoke: a thin grey trail while the engine runs.
void exhaust(Node& car, const std::string& name, const Vec3& at) {
    Node& n = engine::create_node(name, &car);
    n.transform().set_local_position(at);
    // The half turn about Y points the node at the rear of the car.
    n.transform().set_local_euler_angles({-10, 180, 0});
    auto& ps = n.add_component<engine::ParticleSystem>();
    ps.rate_over_time = 14;
    ps.start_lifetime = {0.5f, 1.0f};
    ps.start_speed = {0.6f, 1.2f};
    ps.start_size = {0.08f, 0.16f};
    ps.shape_angle = 8;
    ps.shape_radius = 0.03f;
    ps.start_color = engine::ColorRange(Vec4(0.55f, 0.55f, 0.58f, 0.35f));
    ps.end_color_multiplier = Vec4(1, 1, 1, 0);
    ps.end_size_multiplier = 4;
    ps.world_space = true;
    n.add_component<Olvex_Exhaust>().particle = &ps;
}

// The body may tilt but not shift: the three linear axes are locked and the three angular ones
// limited. No limit angles are set here. At 60 mass and without gravity it adds little load to the
// car it hangs on.
void chassis_joint(Node& root) {
    auto& body = root.add_component<engine::RigidBody>();
    body.set_mass(60);
    body.set_use_gravity(false);
    auto& joint = root.add_component<engine::ConfigurableJoint>();
    joint.x_motion = joint.y_motion = joint.z_motion = engine::JointMotion::Locked;
    joint.angular_x_motion = joint.angular_y_motion = joint.angular_z_motion =
        engine::JointMotion::Limited;
}

// A lower arm from the body to each wheel's hub, swinging with the wheel: its pivot inboard,
// the arm reaching out to the wheel.
void arms(Node& car, const CarModel& s) {
    // Without this node the car simply gets no arms, so fill_car calls in only after creating the
    // colliders.
    Node* wheels = car.find_child("Wheel Colliders");
    if (!wheels) return;
    Node& holder = engine::create_node("Suspension Arms", &car);
    auto m = std::make_shared<engine::Material>(engine::ShaderKind::Opaque);
    m->color = Vec4(0.12f, 0.12f, 0.13f, 1);
    // Length from the pivot, 0.25 off the centre line, to the inner face of the wheel. For the
    // Ranch Pickup: 1.70 / 2 - 0.30 / 2 - 0.25 = 0.45. A narrow track with wide wheels could bring
    // this to zero or below.
    const float reach = s.track * 0.5f - s.wheelWidth * 0.5f - 0.25f;
    for (int i = 0; i < wheels->child_count(); ++i) {
        Node& w = *wheels->child(i);
        auto* collider = w.get_component<engine::WheelCollider>();
        if (!collider) continue;
        const float side = w.transform().local_position().x < 0 ? -1.0f : 1.0f;
        Node& pivot = engine::create_node("Arm " + w.name(), &holder);
        // Height is the wheel radius, where the hub rests, and not the collider's own height,
        // which is half the suspension travel higher.
        pivot.transform().set_local_position(
            {side * 0.25f, s.wheelRadius, w.transform().local_position().z});
        Node& bar = engine::create_node("Bar", &pivot);
        // Shifting the bar by half its length puts its inner end on the pivot. The component goes
        // on the pivot, so the arm swings about that end and not about its middle.
        bar.transform().set_local_position({side * reach * 0.5f, 0, 0});
        bar.add_component<engine::MeshFilter>(engine::mesh_builders::box({reach, 0.06f, 0.12f}));
        bar.add_component<engine::MeshRenderer>(m);
        auto& arm = pivot.add_component<Olvex_SuspensionArm>();
        arm.wheelcollider = collider;
        arm.axis = Olvex_SuspensionArm::Axis::Z;
        // Level at rest; the outer end rises with the wheel on either side.
        arm.offsetAngle = 0;
        // The sign flips by side because a turn about Z that lifts a bar pointing to +X lowers one
        // pointing to -X.
        arm.angleFactor = side * 60;
    }
}

}  // namespace

void register_car_body_parts(engine::Assets& assets) {
    assets.add_template(kChassisJointTemplate, chassis_joint);
}

// Lamps are matched by part name and missing names are skipped, so one list serves all bodies. The
// Baja Truck has both head lights and a light bar and gets three beams, while the Sand Rail has
// only its light pod. Renaming a part in a body builder silently loses its light.
void add_car_lights(Node& car, Node& body, const CarModel& s) {
    const Vec4 warm{1, 0.94f, 0.8f, 1}, red{1, 0.1f, 0.05f, 1}, amber{1, 0.6f, 0.1f, 1};
    for (const char* name : {"Head Light L", "Head Light R", "Light Bar", "Light Pod"})
        if (Node* g = body.find_child(name))
            lamp(*g, Type::HeadLight, engine::LightType::Spot, warm, 50, false);
    for (const char* name : {"Tail Light L", "Tail Light R", "Tail"})
        if (Node* g = body.find_child(name))
            lamp(*g, Type::BrakeLight, engine::LightType::Point, red, 5, true);
    const float w = s.bodySize.x, l = s.bodySize.z;
    const float y = s.clearance + 0.3f;
    // The glass is 0.04 deep and centred 0.02 behind the tail, so its front face is flush with the
    // end of the body.
    Node& reverse = glass(body, "Reverse Light", {0.16f, 0.08f, 0.04f}, {0, y, -l * 0.5f - 0.02f},
                          {0.9f, 0.9f, 0.9f, 1});
    lamp(reverse, Type::ReverseLight, engine::LightType::Point, Vec4(1), 6, false);
    const struct {
        const char* name;
        float x, z;
    } corners[4] = {{"Indicator FL", -w * 0.48f, l * 0.5f},
                    {"Indicator FR", w * 0.48f, l * 0.5f},
                    {"Indicator RL", -w * 0.48f, -l * 0.5f},
                    {"Indicator RR", w * 0.48f, -l * 0.5f}};
    for (const auto& c : corners) {
        // The 0.02 offset follows the sign of z, pushing front glasses forward and rear ones back.
        // On the Ranch Pickup, FL lands at x -0.912, y 0.72, z 2.47.
        Node& g = glass(body, c.name, {0.08f, 0.06f, 0.04f},
                        {c.x, y, c.z + (c.z > 0 ? 0.02f : -0.02f)}, {0.9f, 0.5f, 0.1f, 1});
        lamp(g, Type::Indicator, engine::LightType::Point, amber, 3, false);
    }
    // Cars 2 and 7 carry an open engine in the middle of the tail, so their pipe is centred. The
    // others have it to the right, 0.57 on the Ranch Pickup.
    const float ex = s.number == 2 || s.number == 7 ? 0 : w * 0.3f;
    exhaust(car, "Exhaust", {ex, s.clearance + 0.05f, -l * 0.5f - 0.05f});
}

void add_suspension_arms(Node& car, const CarModel& s) { arms(car, s); }

}  // namespace content
