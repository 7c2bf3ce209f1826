#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/physic_material.h"
#include "game/common/Tags.h"
#include "game/player_car/Olvex_GroundMaterials.h"
#include "game/player_car/Olvex_Skidmarks.h"
#include "tests/game/player_car/car_fixture.h"

using engine::Vec3;
using engine::Vec4;
using test::CarFixture;

namespace {

// Slabs of every ground side by side, an unknown ground, and a flat terrain whose near half is
// 60% sand and far half exactly half sand.
void lay_grounds() {
    content::slab("Asphalt", {0, 0, 0}, {60, 60}, content::kAsphalt, Vec4(0.3f));
    content::slab("Sand", {100, 0, 0}, {60, 60}, content::kSand, Vec4(0.8f));
    content::slab("Mud", {200, 0, 0}, {60, 60}, content::kMud, Vec4(0.4f));
    content::slab("Grass", {300, 0, 0}, {60, 60}, content::kGrass, Vec4(0.3f));
    engine::Node& ice = content::slab("Ice", {400, 0, 0}, {60, 60}, content::kAsphalt, Vec4(0.9f));
    auto other = std::make_shared<engine::PhysicMaterial>();
    other->name = "Ice";
    ice.get_component<engine::BoxCollider>()->set_material(other);
    content::TerrainShape flat{
        [](float, float) { return 0.0f; },
        [](float, float z) { return z < 50 ? Vec4(0.4f, 0.6f, 0, 0) : Vec4(0.5f, 0.5f, 0, 0); }};
    content::terrain("Terrain", {470, 0, -50}, {60, 1, 140}, 2, flat);
    content::slab("Bare", {600, 0, 0}, {60, 60}, content::kAsphalt, Vec4(0.5f))
        .get_component<engine::BoxCollider>()
        ->set_material(nullptr);
}

struct Grip {
    float forward, damp;
};

Grip grip_at(CarFixture& f, const Vec3& at) {
    f.place(at);
    f.steps(10);
    const auto& wc = f.fl().wheelCollider();
    return {wc.forward_friction.stiffness, wc.wheel_damping_rate};
}

}  // namespace

TEST(GroundFrictions, TheGroundUnderTheWheelChoosesItsEntry) {
    CarFixture f(1, lay_grounds);
    // An entry with no ground material: the materials are compared as they are, so it is the
    // entry of a ground that has none.
    GroundMaterialFrictions bare = Olvex_GroundMaterials::instance()->frictions[0];
    bare.groundMaterial = nullptr;
    bare.forwardStiffness = 0.6f;
    bare.damp = 7;
    Olvex_GroundMaterials::instance()->frictions.push_back(bare);
    struct Case {
        const char* ground;
        Vec3 at;
        Grip expected;
    };
    // Asphalt, grass, sand and mud entries; the terrain's sand layer wins above 0.5 only; an
    // unknown ground takes the default: the wheel's own stiffness and entry 0's damping.
    const Case cases[] = {
        {"asphalt", {0, 0.05f, 0}, {1.0f, 1.0f}},
        {"sand", {100, 0.05f, 0}, {0.7f, 3.0f}},
        {"mud", {200, 0.05f, 0}, {0.55f, 6.0f}},
        {"grass", {300, 0.05f, 0}, {0.8f, 1.5f}},
        {"unknown", {400, 0.05f, 0}, {f.fl().orgForwardStiffness, 1.0f}},
        {"terrain 60% sand", {500, 0.05f, -20}, {0.7f, 3.0f}},
        {"terrain 50% sand", {500, 0.05f, 50}, {f.fl().orgForwardStiffness, 1.0f}},
        {"no material", {600, 0.05f, 0}, {0.6f, 7.0f}},
    };
    for (const Case& c : cases) {
        const Grip g = grip_at(f, c.at);
        EXPECT_NEAR(g.forward, c.expected.forward, 1e-4) << c.ground;
        EXPECT_NEAR(g.damp, c.expected.damp, 1e-4) << c.ground;
    }
}

TEST(GroundFrictions, TheLaterMatchWinsAndAnEmptyTableKeepsTheWheel) {
    CarFixture f(1, lay_grounds);
    auto grounds = Olvex_GroundMaterials::instance();
    GroundMaterialFrictions twin = grounds->frictions[0];
    twin.damp = 9;
    twin.forwardStiffness = 0.5f;
    grounds->frictions.push_back(twin);
    Grip g = grip_at(f, {0, 0.05f, 0});
    EXPECT_FLOAT_EQ(g.damp, 9);
    EXPECT_FLOAT_EQ(g.forward, 0.5f);

    // No entries at all: the original stiffness stays and the damping is left as it was.
    grounds->frictions.clear();
    g = grip_at(f, {0, 0.05f, 0});
    EXPECT_FLOAT_EQ(g.forward, f.fl().orgForwardStiffness);
    EXPECT_FLOAT_EQ(g.damp, 9);
}

TEST(GroundFrictions, SplatIndicesBeyondTheMapsLayersWeighNothing) {
    CarFixture f(1, lay_grounds);
    auto grounds = Olvex_GroundMaterials::instance();
    grounds->terrainSplatMapIndex = {1, 2, 3, 0, 2, 2};  // two layers more than the terrain has
    const Grip g = grip_at(f, {500, 0.05f, -20});
    EXPECT_FLOAT_EQ(g.damp, 3.0f);
    // Far off the map a point reads the edge cell instead of reading past the weights.
    grip_at(f, {600, 0.05f, 0});
}

TEST(WheelSetUp, WithoutItsCarLinkAWheelStillDrivesBrakesAndSteers) {
    // The link is read only for the drift smoke: a wheel missing it keeps working.
    CarFixture f(1, {}, {}, [](Olvex_CarControllerV3& c) {
        for (auto* w : {&c.FrontLeftWheelCollider, &c.FrontRightWheelCollider,
                        &c.RearLeftWheelCollider, &c.RearRightWheelCollider})
            (*w)->Olvex = nullptr;
    });
    f.seconds(2.5f);
    f.seconds(3, 1, 0, 0.5f);
    for (auto* w : {&f.fl(), &f.fr(), &f.rl(), &f.rr()}) EXPECT_TRUE(w->enabled());
    EXPECT_GT(f.ctl->speed, 15) << "the rear wheels drive";
    EXPECT_GT(f.fl().wheelCollider().steer_angle, 1) << "the fronts steer";
    f.steps(1, 0, 1);
    EXPECT_GT(f.fl().wheelCollider().brake_torque, 0) << "and brake";
}

TEST(Camber, RightAndLeftWheelsLeanOppositeWays) {
    CarFixture f;
    for (auto* w : {&f.fl(), &f.fr()}) {
        w->camber = -3;
        w->Camber();
    }
    auto z = [](Olvex_WheelCollider& w) {
        return engine::math::delta_angle(0, w.transform().local_euler_angles().z);
    };
    EXPECT_NEAR(z(f.fr()), -3, 1e-3);
    EXPECT_NEAR(z(f.fl()), 3, 1e-3);
    // The tilt tilts the suspension, the two sides by mirrored angles.
    EXPECT_GT(std::abs(f.fr().transform().up().x), 0.05f);
    EXPECT_NEAR(f.fr().transform().up().x, -f.fl().transform().up().x, 1e-5);
}

TEST(DriftBehaviour, FrontWheelDriveBecomesRearWheelDriveWithALine) {
    std::vector<std::string> lines;
    const int sink =
        engine::log::add_sink([&](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
    CarFixture f(
        1, {},
        [] {
            engine::assets::load<Olvex_Settings>(Olvex_Settings::kAssetName)->behaviorType =
                Olvex_Settings::BehaviorType::Drift;
        },
        [](Olvex_CarControllerV3& c) {
            c._wheelTypeChoise = Olvex_CarControllerV3::WheelType::FWD;
        });
    engine::log::remove_sink(sink);
    EXPECT_EQ(f.ctl->_wheelTypeChoise, Olvex_CarControllerV3::WheelType::RWD);
    const std::string expected =
        "Current behavior mode is ''Drift'', but your vehicle named Varnok was FWD. You have to "
        "use RWD, AWD, or BIASED to rear wheels. Setting it to *RWD* now. ";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), expected), 1);
    // The drift curves are in: a wider sideways extremum than the default.
    EXPECT_FLOAT_EQ(f.fl().wheelCollider().sideways_friction.extremum_slip, 0.4f);
}

// ---- skid marks ----------------------------------------------------------------------------

namespace {

struct Marks {
    test::Harness h;
    Olvex_Skidmarks* s = nullptr;
    Marks() {
        h.load_scene("Marks", [this] {
            s = &engine::create_node("Skidmarks").add_component<Olvex_Skidmarks>();
        });
    }
};

}  // namespace

TEST(Skidmarks, QuadsJoinEachTrailWithItsLayoutAndAlpha) {
    Marks m;
    Olvex_Skidmarks& s = *m.s;
    const Vec3 up(0, 1, 0);
    EXPECT_EQ(s.AddSkidMark({0, 0, 0}, up, 0.5f, -1), 0);
    EXPECT_EQ(s.AddSkidMark({0, 0, 1}, up, 2.0f, 0), 1) << "intensity is capped at 1";
    EXPECT_EQ(s.AddSkidMark({0, 0, 2}, up, -0.1f, 1), -1) << "a negative intensity adds nothing";
    EXPECT_EQ(s.numMarks, 2);
    m.h.frames(1);
    const engine::Mesh& mesh = *s.mesh();
    ASSERT_EQ(mesh.vertices().size(), 4u * s.skidmarks.size()) << "four vertices per ring slot";
    // Mark 1's quad is in its own slot (vertices 4..7); mark 0 starts the trail and its slot's
    // quad is empty. The trail runs along +Z: its left edge is -X. Order: last left, last
    // right, left, right.
    const auto* v = &mesh.vertices()[4];
    const float half = s.markWidth * 0.5f;
    EXPECT_NEAR(v[0].x, -half, 1e-5);
    EXPECT_NEAR(v[1].x, half, 1e-5);
    EXPECT_NEAR(v[2].z, 1, 1e-5);
    EXPECT_NEAR(v[0].y, s.groundOffset, 1e-5);
    const std::vector<std::uint32_t> slot1(mesh.triangles().begin() + 6,
                                           mesh.triangles().begin() + 12);
    EXPECT_EQ(slot1, (std::vector<std::uint32_t>{4, 6, 5, 6, 7, 5}));
    EXPECT_FLOAT_EQ(mesh.colors()[4].a, 0.5f);
    EXPECT_FLOAT_EQ(mesh.colors()[7].a, 1.0f);
    EXPECT_EQ(mesh.colors()[4].r, 0);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(mesh.colors()[static_cast<std::size_t>(k)].a, 0) << k;
    EXPECT_EQ(mesh.vertices()[0], mesh.vertices()[3]) << "an empty quad has no area";
}

TEST(Skidmarks, TheRingWrapsAndAnOverwrittenTrailStartsAgain) {
    Marks m;
    Olvex_Skidmarks& s = *m.s;
    const Vec3 up(0, 1, 0);
    int last = -1;
    for (int i = 0; i < 1030; ++i) last = s.AddSkidMark({0, 0, i * 0.5f}, up, 1, last);
    EXPECT_EQ(last, 1029);
    EXPECT_EQ(s.skidmarks[1029 % 1024].pos.z, 1029 * 0.5f);
    // A mark joined to one the ring has overwritten starts a trail: no quad across the course.
    const int fresh = s.AddSkidMark({50, 0, 0}, up, 1, 3);
    EXPECT_EQ(s.skidmarks[static_cast<std::size_t>(fresh % 1024)].lastIndex, -1);
    m.h.frames(1);
    // Drawn quads: the slots whose quad is not empty (an empty quad is clear and has no area).
    const engine::Mesh& mesh = *s.mesh();
    int drawn = 0;
    for (std::size_t q = 0; q < mesh.vertices().size(); q += 4) {
        if (mesh.colors()[q].a == 0 && mesh.colors()[q + 3].a == 0) continue;
        ++drawn;
        for (std::size_t k = q; k < q + 4; ++k)
            EXPECT_LT(std::abs(mesh.vertices()[k].x), 1) << "no stray quad";
    }
    EXPECT_EQ(drawn, 1022);
}

// A wheel that turns back on its path keeps the trail's sides; one that has hardly moved adds
// nothing and keeps its trail; a mark beyond a gap starts a new trail instead of a quad over
// ground no wheel slid on.
TEST(Skidmarks, TrailsKeepTheirSidesSkipStandstillsAndBreakAtGaps) {
    Marks m;
    Olvex_Skidmarks& s = *m.s;
    const Vec3 up(0, 1, 0);
    int last = s.AddSkidMark({0, 0, 0}, up, 1, -1);
    last = s.AddSkidMark({0, 0, 0.5f}, up, 1, last);
    last = s.AddSkidMark({0, 0, 1.0f}, up, 1, last);
    const int before_back = last;
    last = s.AddSkidMark({0, 0, 0.6f}, up, 1, last);  // back the way it came
    const auto& turned = s.skidmarks[static_cast<std::size_t>(last)];
    const auto& prior = s.skidmarks[static_cast<std::size_t>(before_back)];
    EXPECT_GT(engine::math::dot(turned.posl - turned.posr, prior.posl - prior.posr), 0)
        << "the edges keep their sides";
    EXPECT_EQ(s.AddSkidMark({0, 0, 0.6f + s.minDistance * 0.5f}, up, 1, last), last)
        << "too close: nothing added, the trail goes on";
    EXPECT_EQ(s.numMarks, 4);
    const int far = s.AddSkidMark({0, 0, 5}, up, 1, last);
    EXPECT_EQ(s.skidmarks[static_cast<std::size_t>(far)].lastIndex, -1) << "a gap breaks the trail";
}

TEST(Skidmarks, WheelsMarkWhileSlidingSkipSidewallsAndEndTrailsWhenSlow) {
    CarFixture f(1, [] {
        content::slab("Asphalt", {0, 0, 0}, {60, 60}, content::kAsphalt, Vec4(0.3f));
        content::slab("Wall", {200, 0, 0}, {60, 60}, content::kAsphalt, Vec4(0.5f))
            .set_tag(tags::Sidewall);
    });
    auto slide = [&](Vec3 at, float speed, int trail = -2) {
        f.place(at);
        f.steps(3);
        if (trail != -2) f.rr().lastSkidmark = trail;
        f.body->set_velocity({speed, 0, 0});  // sideways: every tyre slides
        f.steps(2);                           // the wheels read the slip of the step before theirs
    };
    slide({0, 0.05f, 0}, 6);
    Olvex_Skidmarks* marks = engine::find_first<Olvex_Skidmarks>();
    ASSERT_NE(marks, nullptr);
    EXPECT_GT(marks->numMarks, 0);
    EXPECT_NE(f.rr().lastSkidmark, -1);

    const int before = marks->numMarks;
    slide({200, 0.05f, 0}, 6, 7);
    EXPECT_EQ(marks->numMarks, before) << "no marks on a sidewall";
    EXPECT_EQ(f.rr().lastSkidmark, 7) << "the trail index is kept";

    slide({0, 0.05f, 20}, 0.8f);
    EXPECT_GT(f.rr().wheelSlipAmountSideways, f.rr().startSlipValue);
    EXPECT_EQ(f.rr().lastSkidmark, -1) << "below 1 m/s every trail ends";
}
