#include "content/scenes/garage_extras.h"

#include <memory>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/garage/GarageCarMove.h"
#include "game/garage/WheelClicked.h"

namespace content {
namespace {

using engine::Node;
using engine::Vec3;
using engine::Vec4;

Node& box(Node& parent, const std::string& name, const Vec3& size, const Vec3& at,
          const Vec4& color) {
    Node& n = engine::create_node(name, &parent);
    n.transform().set_local_position(at);
    n.add_component<engine::MeshFilter>(engine::mesh_builders::box(size));
    auto m = std::make_shared<engine::Material>(engine::ShaderKind::Opaque);
    m->color = color;
    n.add_component<engine::MeshRenderer>(m);
    return n;
}

// A low parts cart runs along the roller door from left to right; at the right end it is put
// back at the left, so it keeps crossing behind the showroom car.
void parts_cart() {
    Node& lane = engine::create_node("Parts Cart Lane");
    Node& start = engine::create_node("CarPosStart", &lane);
    start.transform().set_position({-8.5f, 0.3f, 7.6f});
    Node& end = engine::create_node("CarPosEnd", &lane);
    end.transform().set_position({8.6f, 0.3f, 7.6f});
    end.add_component<engine::BoxCollider>(Vec3(0.4f, 2, 2)).set_trigger(true);

    Node& cart = engine::create_node("Parts Cart", &lane);
    cart.transform().set_position(start.transform().position());
    box(cart, "Cart Body", {1.3f, 0.35f, 0.7f}, {0, 0, 0}, {0.85f, 0.45f, 0.1f, 1});
    box(cart, "Cart Crate", {0.6f, 0.4f, 0.5f}, {-0.2f, 0.37f, 0}, {0.3f, 0.22f, 0.12f, 1});
    cart.add_component<engine::BoxCollider>(Vec3(1.3f, 0.5f, 0.7f));
    // A body that the trigger at the lane's end can see (a kinematic one meets no static
    // trigger); frozen and weightless, it only goes where the mover puts it.
    auto& body = cart.add_component<engine::RigidBody>();
    body.set_use_gravity(false);
    body.set_constraints(engine::RigidBody::FreezeAll);
    auto& move = cart.add_component<GarageCarMove>();
    move.startPos = &start;
    move.speed = 2;
}

void balancer_tap() {
    Node* wheel = engine::find("Balancer Wheel");
    if (!wheel) return;
    wheel->add_component<engine::SphereCollider>(0.42f);
    wheel->add_component<WheelClicked>();
}

}  // namespace

void build_garage_extras() {
    parts_cart();
    balancer_tap();
}

}  // namespace content
