/*
 * Checks what a hit does to the car by handing made-up contacts straight to its controller, so
 * speed, point and normal are exact and no real crash has to be driven. A scene supplies the car,
 * a fence, a rock and the drift manager that notes fence contacts. The tests then read the traces
 * a hit leaves: sounds, sparks, vibration, the repaired flag and the moved vertices. Dents are
 * measured against the controller's stored copy of the undeformed vertices, whose entries stand in
 * the same order as its dentable meshes.
 */
#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/contact.h"
#include "engine/render/particle_system.h"
#include "game/common/SavedKeys.h"
#include "game/player_car/DriftManager.h"
#include "tests/game/player_car/car_fixture.h"

using test::CarFixture;

namespace {

// Builds a contact with a single point. The other node must outlive the result, which keeps a
// pointer to it, and its collider is looked up here so that both belong to the same object.
engine::Contact hit(engine::Node& other, const engine::Vec3& point, const engine::Vec3& normal,
                    const engine::Vec3& rel) {
    engine::Contact c;
    c.node = &other;
    c.collider = other.get_component<engine::Collider>();
    c.relative_velocity = rel;
    engine::ContactPoint p;
    p.point = point;
    p.normal = normal;
    c.contacts.push_back(p);
    return c;
}

int crash_sounds(engine::Node& car) {
    engine::Node* all = car.find_child("All Audio Sources");
    // The parent node of the sounds may not exist yet on a car that has made none, and that counts
    // as zero.
    if (!all) return 0;
    int n = 0;
    for (int i = 0; i < all->child_count(); ++i)
        if (all->child(i)->name() == "Crash Sound AudioSource") ++n;
    return n;
}

// The spark objects are kept in a list and stay there when idle, so the ones playing are counted
// and not the length of the list. Empty entries are skipped.
int sparks_playing(Olvex_CarControllerV3& c) {
    int n = 0;
    for (auto& s : c.contactSparkeList)
        if (s && s->get_component<engine::ParticleSystem>()->is_playing()) ++n;
    return n;
}

// The vertex farthest from its undeformed place, over every dentable mesh.
float worst_dent(Olvex_CarControllerV3& c) {
    float worst = 0;
    for (std::size_t i = 0; i < c.deformableMeshFilters.size(); ++i) {
        const auto& v = c.deformableMeshFilters[i]->mesh->vertices();
        const auto& o = c.originalMeshData[i].meshVerts;
        for (std::size_t k = 0; k < v.size(); ++k)
            worst = std::max(worst, glm::distance(v[k], o[k]));
    }
    return worst;
}

// The car is built first, as a member, and the constructor body then adds the obstacles and links
// the drift manager, because the controller reports fence contacts through that link.
struct Scene {
    CarFixture f;
    engine::Node* fence = nullptr;
    engine::Node* rock = nullptr;
    DriftManager* drift = nullptr;
    Scene() {
        f.h.build([&] {
            fence = &engine::create_node("Fence");
            fence->set_tag(tags::Border);
            fence->add_component<engine::BoxCollider>(engine::Vec3(1));
            rock = &engine::create_node("Rock");
            rock->add_component<engine::BoxCollider>(engine::Vec3(1));
            drift = &engine::create_node("Drift").add_component<DriftManager>();
        });
        f.ctl->manager = drift;
    }
    engine::Vec3 side() const { return f.car->transform().position() + engine::Vec3(1, 0.6f, 0); }
    /// A body corner in the world: a point with vertices in reach.
    engine::Vec3 corner() const {
        const auto& m = f.ctl->deformableMeshFilters.front();
        return m->node().transform().transform_point(m->mesh->vertices().front());
    }
};

}  // namespace

TEST(CarHits, ContactTable) {
    struct Case {
        bool fence;
        float speed;
        int vibrate;
        const char* carTag;
        bool effects, vibrates;
    };
    // The speeds 4.9 and 5.1 stand on either side of the 5 m/s a hit needs for effects. A fence at
    // 1 m/s is still noted by the drift manager, though it makes no sound. The last two rows keep
    // the effects but lose the vibration, one through the player's setting and one through the
    // missing tag.
    for (const Case& c : {Case{true, 1, 1, tags::Player, false, false},
                          Case{false, 4.9f, 1, tags::Player, false, false},
                          Case{false, 5.1f, 1, tags::Player, true, true},
                          Case{true, 12, 0, tags::Player, true, false},
                          Case{false, 12, 1, "Untagged", true, false}}) {
        Scene s;
        s.f.car->set_tag(c.carTag);
        engine::Prefs::set_int(keys::Vibrate, c.vibrate);
        // The device's list of actions is shared by the whole program, so a vibration from the row
        // before would be counted for this one.
        engine::Device::clear_actions();
        engine::Node& other = c.fence ? *s.fence : *s.rock;
        const auto contact = hit(other, s.side(), {-1, 0, 0}, {-c.speed, 0, 0});
        s.f.ctl->on_contact_begin(contact);
        const std::string what = std::string(c.fence ? "fence" : "rock") + " at " +
                                 std::to_string(c.speed) + " m/s, car " + c.carTag;
        EXPECT_EQ(s.drift->collided, c.fence) << what;
        EXPECT_EQ(crash_sounds(*s.f.car) > 0, c.effects) << what;
        EXPECT_EQ(sparks_playing(*s.f.ctl) > 0, c.effects) << what;
        EXPECT_EQ(!s.f.ctl->repaired, c.effects) << what;
        bool vibrated = false;
        for (const auto& a : engine::Device::actions()) vibrated |= a.kind == "vibrate";
        EXPECT_EQ(vibrated, c.vibrates) << what;
        s.f.ctl->on_contact_end(hit(other, s.side(), {-1, 0, 0}, {}));
        EXPECT_FALSE(s.drift->collided) << what;
    }
}

TEST(CarHits, DentStaysWithinReachAndLimitThenRepairs) {
    Scene s;
    auto& c = *s.f.ctl;
    ASSERT_FALSE(c.deformableMeshFilters.empty());
    // A hit from above does not dent.
    c.on_contact_begin(hit(*s.rock, s.side(), {0, -1, 0}, {0, -20, 0}));
    EXPECT_TRUE(c.repaired);
    EXPECT_EQ(worst_dent(c), 0);

    // A hard side hit dents only the vertices within `damageRadius` of the point, and none by
    // more than `maximumDamage`.
    c.damageMultiplier = 500;
    // Aiming at a real vertex guarantees that something lies within the radius. The corner is
    // taken before the hit, since the hit moves that vertex.
    const engine::Vec3 at = s.corner();
    c.on_contact_begin(hit(*s.rock, at, {-1, 0, 0}, {-30, 0, 0}));
    EXPECT_FALSE(c.repaired);
    // The multiplier of 500 asks for far more than is allowed, so the worst dent has to land on
    // the limit itself and not just below it.
    EXPECT_NEAR(worst_dent(c), c.maximumDamage, 1e-3);
    int moved = 0;
    for (std::size_t i = 0; i < c.deformableMeshFilters.size(); ++i) {
        const auto& f = c.deformableMeshFilters[i];
        const auto& v = f->mesh->vertices();
        const auto& o = c.originalMeshData[i].meshVerts;
        // Vertices are stored in each mesh's own space, so the world point is brought into that
        // space before distances are compared.
        const engine::Vec3 p = f->node().transform().inverse_transform_point(at);
        for (std::size_t k = 0; k < v.size(); ++k) {
            if (glm::distance(v[k], o[k]) < 1e-6f) continue;
            ++moved;
            EXPECT_LT(glm::distance(o[k], p), c.damageRadius) << "a vertex out of reach moved";
        }
    }
    // Without this count the loop above would also pass when no vertex had moved at all.
    EXPECT_GT(moved, 0);

    // Nothing repairs on its own; asked to, the dents go within two-thousandths of a metre.
    s.f.seconds(1);
    EXPECT_NEAR(worst_dent(c), c.maximumDamage, 1e-3);
    c.repairNow = true;
    s.f.seconds(4);
    EXPECT_TRUE(c.repaired);
    EXPECT_FALSE(c.repairNow);
    // Repair may leave a small rest, so the dents are compared with that distance and not with
    // zero.
    EXPECT_LT(worst_dent(c), c.minimumVertDistanceForDamagedMesh);
}

TEST(CarHits, DentsStayOnTheCarThatWasHit) {
    Scene s;
    auto& c = *s.f.ctl;
    c.on_contact_begin(hit(*s.rock, s.corner(), {-1, 0, 0}, {-30, 0, 0}));
    ASSERT_GT(worst_dent(c), 0);
    // The body's mesh is this car's own copy: a new car of the same model is whole.
    engine::Node* other = nullptr;
    s.f.h.build([&] {
        other = &content::build_car(1, "Other", {20, 0.05f, 0}, engine::Quat(1, 0, 0, 0));
    });
    auto& o = *other->get_component<Olvex_CarControllerV3>();
    ASSERT_EQ(o.deformableMeshFilters.size(), c.deformableMeshFilters.size());
    // Meshes are paired by index, which holds because both cars are the same model. Comparing with
    // the first car's stored originals, not its present vertices, is what shows the new car whole.
    for (std::size_t i = 0; i < o.deformableMeshFilters.size(); ++i)
        EXPECT_EQ(o.deformableMeshFilters[i]->mesh->vertices(), c.originalMeshData[i].meshVerts)
            << "mesh " << i;
}
