/*
 * Runs a pickup through a timed cycle: contact switches off its trigger and meshes and pays the
 * car, then two chained delayed calls bring it back. The entering collider is only tested for its
 * tag; the NOS goes to the car linked in `olvex`. Nitro_Check stays false from the payment until
 * ReArm.
 */
#include "game/player_car/Get_NOS.h"

#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/SceneLinks.h"
#include "game/common/Tags.h"
#include "game/player_car/Olvex_CarControllerV3.h"

namespace {

// A car carries its tag on its root; its colliders sit on child nodes.
bool car_tagged(engine::Collider& c, std::string_view tag) {
    // The attached body's node is tried only when neither the collider's node nor an ancestor has
    // the tag.
    for (const engine::Node* n = &c.node(); n; n = n->parent())
        if (n->compare_tag(tag)) return true;
    engine::RigidBody* body = c.attached_body();
    return body && body->node().compare_tag(tag);
}

constexpr double kEffectLife = 4;
constexpr double kHideAgainAfter = 0.5;
constexpr double kReArmAfter = 2;
}  // namespace

// 20 gives 70 and 49 gives 99, while 50 and above give exactly 100, so the sum never passes 100.
float Get_NOS::Topped(float nos) { return nos < 50 ? nos + 50 : 100; }

void Get_NOS::ShowMesh(bool on) {
    for (auto* mesh : node().get_components_in_children<engine::MeshRenderer>(true))
        mesh->set_enabled(on);
}

void Get_NOS::SetTrigger(bool on) {
    // Solid colliders on the same node keep their state.
    for (auto* c : node().get_components<engine::Collider>())
        if (c->is_trigger()) c->set_enabled(on);
}

void Get_NOS::SetSound(bool on) {
    if (auto* audio = get_component<engine::AudioSource>()) {
        audio->set_enabled(on);
        if (on) audio->play();
    }
}

void Get_NOS::on_trigger_begin(engine::Collider& other) {
    if (!car_tagged(other, tags::Player)) return;
    Olvex_CarControllerV3* car = olvex.get();
    if (!car) return;
    SetSound(true);
    SetTrigger(false);
    ShowMesh(false);
    if (NosPickupEffect) {
        const engine::Transform& t = node().transform();
        if (engine::Node* fx = engine::instantiate(NosPickupEffect, t.position(), t.rotation()))
            engine::destroy(*fx, kEffectLife);
    }
    // A contact that arrives before ReArm repeats the sound and effect but adds no NOS.
    if (Nitro_Check) {
        car->NoS = Topped(car->NoS);
        Nitro_Check = false;
    }
    // HideAgain starts the second delay itself, so the waits add up: 0.5 s + 2 s = 2.5 s.
    call_later("HideAgain", kHideAgainAfter);
}

void Get_NOS::HideAgain() {
    ShowMesh(false);
    call_later("ReArm", kReArmAfter);
}

// Shown again as it re-arms: a pickup that stayed hidden could never be seen to pay again.
void Get_NOS::ReArm() {
    SetSound(false);
    SetTrigger(true);
    Nitro_Check = true;
    links::set_active(Nitro1, false);
    links::set_active(Nitro2, true);
    ShowMesh(true);
}
