// Hits: the fence flag of the drift scoring, the crash sound, sparks, body dents and their slow
// repair, the phone's vibration and the chase camera's link. The car calls these from its set-up,
// frame and contacts.

#include <cmath>

#include "engine/core/assets.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/prefs/prefs.h"
#include "engine/render/particle_system.h"
#include "game/common/SavedKeys.h"
#include "game/common/Tags.h"
#include "game/player_car/DriftManager.h"
#include "game/player_car/Olvex_Camera.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_CreateAudioSource.h"

namespace {

// A normalised vector, or zero for a zero one (a vertex at the mesh origin has no scatter
// direction, and a zero velocity no direction of its own).
engine::Vec3 safe_normalise(const engine::Vec3& v) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : engine::Vec3(0);
}

bool under(const engine::Node& n, const engine::Ref<engine::Node>& root) {
    return root && (&n == root.get() || n.transform().is_child_of(root->transform()));
}

}  // namespace

// Every body mesh except the wheels' is dentable; each car takes its own copy so a dent shows on
// this car only.
void Olvex_CarControllerV3::DamageInit() {
    if (deformableMeshFilters.empty()) {
        for (engine::MeshFilter* f : node().get_components_in_children<engine::MeshFilter>(true)) {
            const engine::Node& n = f->node();
            if (under(n, FrontLeftWheelTransform) || under(n, FrontRightWheelTransform) ||
                under(n, RearLeftWheelTransform) || under(n, RearRightWheelTransform))
                continue;
            deformableMeshFilters.emplace_back(f);
        }
    }
    originalMeshData.clear();
    for (auto& f : deformableMeshFilters) {
        originalMeshVerts copy;
        if (f && f->mesh) {
            f->mesh = f->mesh->clone();
            copy.meshVerts = f->mesh->vertices();
        }
        originalMeshData.push_back(std::move(copy));
    }

    if (const engine::Template sparks = contactSparkle()) {
        for (int i = 0; i < maximumContactSparkle; ++i) {
            engine::Node* s = engine::instantiate(
                sparks, transform().position(), transform().rotation(), allContactParticles.get());
            if (!s) continue;
            if (auto* ps = s->get_component<engine::ParticleSystem>()) ps->emission_enabled = false;
            contactSparkeList.emplace_back(s);
        }
    }
}

// Dents ease back towards the body's shape, twice the distance per second, until every vertex
// is within `minimumVertDistanceForDamagedMesh`. Only a scene that sets `repairNow` asks for it.
void Olvex_CarControllerV3::Repair() {
    if (repaired || !repairNow) return;
    repaired = true;
    const float step = engine::Time::delta() * 2;
    for (std::size_t i = 0; i < deformableMeshFilters.size() && i < originalMeshData.size(); ++i) {
        auto& f = deformableMeshFilters[i];
        if (!f || !f->mesh) continue;
        const auto& orig = originalMeshData[i].meshVerts;
        std::vector<engine::Vec3> verts = f->mesh->vertices();
        for (std::size_t k = 0; k < verts.size() && k < orig.size(); ++k) {
            verts[k] += (orig[k] - verts[k]) * step;
            if (glm::distance(orig[k], verts[k]) >= minimumVertDistanceForDamagedMesh)
                repaired = false;
        }
        f->mesh->set_vertices(std::move(verts));
        f->mesh->recalculate_normals();
        f->mesh->recalculate_bounds();
    }
    if (repaired) repairNow = false;
}

void Olvex_CarControllerV3::ContactSparkles(const engine::Vec3& point) {
    for (auto& s : contactSparkeList) {
        if (!s) continue;
        auto* ps = s->get_component<engine::ParticleSystem>();
        if (!ps) continue;
        if (ps->is_playing()) break;
        s->transform().set_position(point);
        ps->emission_enabled = true;
        ps->play();
    }
}

void Olvex_CarControllerV3::DeformMesh(std::size_t i, const engine::Contact& contact, float c) {
    auto& f = deformableMeshFilters[i];
    if (!f || !f->mesh || i >= originalMeshData.size() || damageRadius <= 0) return;
    const auto& orig = originalMeshData[i].meshVerts;
    const engine::Transform& t = f->node().transform();
    std::vector<engine::Vec3> verts = f->mesh->vertices();
    for (const engine::ContactPoint& cp : contact.contacts) {
        const engine::Vec3 p = t.inverse_transform_point(cp.point);
        for (std::size_t k = 0; k < verts.size(); ++k) {
            engine::Vec3& v = verts[k];
            const float d = glm::distance(v, p);
            if (d >= damageRadius) continue;
            const engine::Vec3 scatter =
                safe_normalise({std::sin(v.y * 1000), std::sin(v.z * 1000), std::sin(v.x * 100)});
            const engine::Vec3 offset = localVector * ((damageRadius - d) / damageRadius) * c +
                                        scatter * (randomizeVertices / 500);
            v += rot * offset;
            if (maximumDamage > 0 && k < orig.size() && glm::distance(v, orig[k]) > maximumDamage)
                v = orig[k] + safe_normalise(v - orig[k]) * maximumDamage;
        }
    }
    f->mesh->set_vertices(std::move(verts));
    f->mesh->recalculate_normals();
    f->mesh->recalculate_bounds();
}

// A crash sound per hard hit, skipped when the car's own collider is its parent's object.
void Olvex_CarControllerV3::CrashSound(const engine::Contact& contact) {
    const auto& clips = OlvexSettings().crashClips;
    if (clips.empty()) return;
    const engine::Collider* own = contact.contacts.front().this_collider;
    if (own && &own->node() == node().parent()) return;
    const int pick = engine::Random::range(0, static_cast<int>(clips.size()));
    Olvex_CreateAudioSource::NewAudioSource(node(), "Crash Sound AudioSource", 5, 20,
                                            OlvexSettings().maxCrashSoundVolume, clips[pick], false,
                                            true, true);
}

// The first hit of a player-driven car finds the chase camera; later hits reach it while it
// follows this car.
void Olvex_CarControllerV3::CollisionCamera(const engine::Contact&) {
    if (AIController) return;
    if (!carCamera) {
        carCamera = engine::find_first<Olvex_Camera>();
        return;
    }
    // The rig's hit reaction changes nothing visible in the chase and hood views, so a hit
    // asks nothing more of it than this link.
}

void Olvex_CarControllerV3::on_contact_begin(const engine::Contact& contact) {
    if (contact.node && contact.node->compare_tag(tags::Border) && manager)
        manager->collided = true;

    if (contact.contacts.empty()) return;
    if (glm::length(contact.relative_velocity) < minimumCollisionForce) return;

    CrashSound(contact);

    if (useDamage) {
        const engine::ContactPoint& first = contact.contacts.front();
        ContactSparkles(first.point);
        const engine::Vec3 n = first.normal;
        // Side hits dent the body; hits from above or below barely do.
        const engine::Vec3 v =
            contact.relative_velocity * (1 - std::fabs(glm::dot(transform().up(), n)));
        const float c = std::fabs(glm::dot(n, safe_normalise(v)));
        if (glm::length(v) * c >= minimumCollisionForce) {
            repaired = false;
            localVector = transform().inverse_transform_direction(v) * (damageMultiplier / 50);
            for (std::size_t i = 0; i < deformableMeshFilters.size(); ++i)
                DeformMesh(i, contact, c);
        }
    }

    if (engine::Prefs::get_int(keys::Vibrate, 0) == 1 && node().compare_tag(tags::Player))
        engine::Device::vibrate();

    CollisionCamera(contact);
}

void Olvex_CarControllerV3::on_contact_end(const engine::Contact& contact) {
    if (contact.node && contact.node->compare_tag(tags::Border) && manager)
        manager->collided = false;
}
