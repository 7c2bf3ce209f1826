// Queries: one small scene, a table of ray cases, and the sweep, overlap and trigger rules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh.h"
#include "tests/engine/physics/fixture.h"

using namespace engine;

namespace {

constexpr int kWallLayer = 3;
constexpr int kBallLayer = 5;
constexpr int kAll = physics::kAllLayers;
// Each layer is one bit of the mask, so this is every bit except bit 3.
constexpr int kNoWall = ~(1 << kWallLayer);

// Builds a cube centred on the origin from 8 shared corners and 12 triangles, two to a face.
std::shared_ptr<Mesh> cube_mesh(float size) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vec3> v;
    // The bits of i choose the corner: bit 0 the sign of x, bit 1 of y, bit 2 of z. Corner 5
    // (binary 101) is at +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        v.emplace_back((i & 1 ? 0.5f : -0.5f) * size, (i & 2 ? 0.5f : -0.5f) * size,
                       (i & 4 ? 0.5f : -0.5f) * size);
    mesh->set_vertices(v);
    mesh->set_triangles({0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                         2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3});
    return mesh;
}

// Along +z at y = 1: a wall (layer 3) from z = 4.5 to 5.5, a trigger sphere of radius 1 at
// z = 10, a kinematic ball (layer 5) of radius 0.5 at z = 15, a convex cube mesh of edge 1 at
// z = 20. Off the line: a standing capsule at (6, 1, 5) (radius 0.5, 2 m end to end) and a
// triangle-mesh sheet at y = 1 over x 9..11. The ground's top is at y = 0.
struct Scene {
    test::PhysicsHarness p;
    RigidBody* ball = nullptr;
    // Places every shape, then runs one step, so a test can query as soon as it has a Scene. The
    // distances in the tests below are worked out from these positions and sizes, so moving a
    // shape means redoing them.
    Scene() {
        p.h.build([&] {
            test::make_ground(0, {100, 1, 100});
            Node& wall = create_node("Wall");
            wall.set_layer(kWallLayer);
            wall.transform().set_position({0, 1, 5});
            wall.add_component<BoxCollider>(Vec3(4, 2, 1));
            Node& zone = create_node("Zone");
            zone.transform().set_position({0, 1, 10});
            zone.add_component<SphereCollider>(1.0f).set_trigger(true);
            Node& b = create_node("Ball");
            b.set_layer(kBallLayer);
            b.transform().set_position({0, 1, 15});
            b.add_component<SphereCollider>(0.5f);
            ball = &b.add_component<RigidBody>();
            // Kinematic, so gravity does not pull the ball off the z = 15 that the ray cases count
            // on.
            ball->set_kinematic(true);
            Node& hull = create_node("Hull");
            hull.transform().set_position({0, 1, 20});
            // The flag makes this mesh convex; the sheet below leaves it out and is hit as
            // separate triangles.
            hull.add_component<MeshCollider>(cube_mesh(1), true);
            Node& pill = create_node("Pill");
            pill.transform().set_position({6, 1, 5});
            pill.add_component<CapsuleCollider>(0.5f, 2.0f, 1);
            Node& sheet = create_node("Sheet");  // two triangles 1 m up, x 9..11, z -1..1
            auto quad = std::make_shared<Mesh>();
            quad->set_vertices({{9, 1, -1}, {11, 1, -1}, {11, 1, 1}, {9, 1, 1}});
            quad->set_triangles({0, 2, 1, 0, 3, 2});
            sheet.add_component<MeshCollider>(quad);
        });
        // Shapes are brought up to date in a step, so without this one the queries would run
        // before the world had taken in the new colliders.
        p.steps(1);
    }
};

// Gives "-" for a hit without a node, the same mark the case table uses for no hit.
std::string name_of(const RaycastHit& h) { return h.node() ? h.node()->name() : "-"; }

}  // namespace

TEST(Queries, RayCases) {
    Scene s;
    struct Case {
        const char* what;
        Vec3 origin, direction;
        float max_distance;
        int mask;
        QueryTriggers triggers;
        const char* hit;  // "-" for none
        float distance;
    };
    const Vec3 fwd(0, 0, 1);
    const float inf = physics::kInfinity;
    const auto on = QueryTriggers::Collide, off = QueryTriggers::Ignore;
    // Distances run from the origin to the near surface: the hull starts at z = 19.5, so it is 2.5
    // from z = 17. A shape that contains the origin is passed over, so from z = 5 the wall is
    // skipped and the zone's near side at z = 9 gives 4. For the capsule off its axis, the cap's
    // centre is at y = 1.5 and the surface is sqrt(0.25 - 0.09) = 0.4 above that, so a ray from y
    // = 5 travels 3.1.
    const Case cases[] = {
        {"hit", {0, 1, 0}, fwd, inf, kAll, on, "Wall", 4.5f},
        {"miss", {0, 1, 0}, -fwd, inf, kAll, on, "-", 0},
        {"direction need not be unit", {0, 1, 0}, fwd * 7.0f, inf, kAll, on, "Wall", 4.5f},
        {"too short", {0, 1, 0}, fwd, 4, kAll, on, "-", 0},
        {"mask passes the wall, trigger in", {0, 1, 0}, fwd, inf, kNoWall, on, "Zone", 9},
        {"trigger out", {0, 1, 0}, fwd, inf, kNoWall, off, "Ball", 14.5f},
        {"mask of one layer", {0, 1, 0}, fwd, inf, 1 << kBallLayer, on, "Ball", 14.5f},
        {"starts inside the wall", {0, 1, 5}, fwd, inf, kAll, on, "Zone", 4},
        {"starts inside the trigger", {0, 1, 10}, fwd, inf, kAll, on, "Ball", 4.5f},
        {"starts inside the ball", {0, 1, 15}, fwd, inf, kAll, off, "Hull", 4.5f},
        {"convex mesh", {0, 1, 17}, fwd, inf, kAll, off, "Hull", 2.5f},
        {"starts inside the convex mesh", {0, 1, 20}, fwd, 30, kAll, off, "-", 0},
        {"down onto the ground", {3, 5, 0}, {0, -1, 0}, inf, kAll, on, "Ground", 5},
        {"capsule side", {6, 1, 0}, fwd, inf, kAll, on, "Pill", 4.5f},
        {"capsule cap", {6, 5, 5}, {0, -1, 0}, inf, kAll, on, "Pill", 3},
        {"capsule cap off its axis",
         {6.3f, 5, 5},
         {0, -1, 0},
         inf,
         kAll,
         on,
         "Pill",
         5 - 1.5f - std::sqrt(0.25f - 0.09f)},
        {"triangle mesh", {10, 5, 0.5f}, {0, -1, 0}, inf, kAll, on, "Sheet", 4},
        {"slanted onto the wall's face",
         {0, 1, 0},
         {0.2f, 0, 1},
         inf,
         kAll,
         on,
         "Wall",
         4.5f * std::sqrt(1 + 0.04f)},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool got =
            physics::raycast(c.origin, c.direction, hit, c.max_distance, c.mask, c.triggers);
        EXPECT_EQ(got ? name_of(hit) : "-", c.hit) << c.what;
        // The distance column is only a filler for cases that expect no hit, so it is compared
        // only after one.
        if (got) {
            EXPECT_NEAR(hit.distance, c.distance, 0.02f) << c.what;
        }
        // The overload without a hit record must give the same yes or no for the same arguments.
        EXPECT_EQ(physics::raycast(c.origin, c.direction, c.max_distance, c.mask, c.triggers), got)
            << c.what;
    }
}

TEST(Queries, HitDetails) {
    Scene s;
    RaycastHit hit;
    // x = 1 is off the wall's centre but within its 2 m half width, so the hit point must keep the
    // ray's x and not snap to the middle.
    ASSERT_TRUE(physics::raycast({1, 1, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(math::distance(hit.point, Vec3(1, 1, 4.5f)), 0, 1e-4f);
    EXPECT_NEAR(math::distance(hit.normal, Vec3(0, 0, -1)), 0, 1e-4f);
    // The wall has a collider but no rigid body, so the hit's body is null; the ball below has one
    // and reports it.
    EXPECT_EQ(hit.body, nullptr);
    ASSERT_TRUE(physics::raycast({0, 1, 12}, {0, 0, 1}, hit, 10, kAll, QueryTriggers::Ignore));
    EXPECT_EQ(hit.body, s.ball);
    EXPECT_NEAR(math::distance(hit.normal, Vec3(0, 0, -1)), 0, 1e-4f);
}

TEST(Queries, AllHitsNearestFirstLinecastAndGlobalTriggerSwitch) {
    Scene s;
    std::vector<std::string> names;
    for (const RaycastHit& h : physics::raycast_all({0, 1, -1}, {0, 0, 1}))
        names.push_back(name_of(h));
    EXPECT_EQ(names, (std::vector<std::string>{"Wall", "Zone", "Ball", "Hull"}));
    names.clear();
    // The ray begins inside the wall and ends at z = 5 + 12 = 17, past the ball's front at 14.5
    // but short of the hull at 19.5.
    for (const RaycastHit& h : physics::raycast_all({0, 1, 5}, {0, 0, 1}, 12))
        names.push_back(name_of(h));
    EXPECT_EQ(names, (std::vector<std::string>{"Zone", "Ball"})) << "started inside the wall";

    // A linecast covers only the segment between its two points: this one ends at z = 4, half a
    // metre before the wall, and the next at z = 6 crosses it.
    EXPECT_FALSE(physics::linecast({0, 1, 0}, {0, 1, 4}));
    RaycastHit hit;
    EXPECT_TRUE(physics::linecast({0, 1, 0}, {0, 1, 6}, hit));
    EXPECT_EQ(name_of(hit), "Wall");

    // The switch decides only for calls that leave the trigger choice at its default. An explicit
    // Collide still finds the zone, as the second cast shows.
    physics::set_queries_hit_triggers(false);
    ASSERT_TRUE(physics::raycast({0, 1, 7}, {0, 0, 1}, hit));
    EXPECT_EQ(name_of(hit), "Ball") << "UseGlobal follows the switch";
    ASSERT_TRUE(physics::raycast({0, 1, 7}, {0, 0, 1}, hit, 20, kAll, QueryTriggers::Collide));
    EXPECT_EQ(name_of(hit), "Zone");
}

TEST(Queries, SphereCastAndOverlap) {
    Scene s;
    RaycastHit hit;
    ASSERT_TRUE(physics::sphere_cast({0, 1, 0}, 0.5f, {0, 0, 1}, hit));
    EXPECT_EQ(name_of(hit), "Wall");
    // The distance is how far the sphere's centre travels: its front touches the wall at z = 4.5
    // when the centre is at 4.0. The hit point lies on the wall itself.
    EXPECT_NEAR(hit.distance, 4.0f, 0.02f);
    EXPECT_NEAR(hit.point.z, 4.5f, 0.02f);
    // Starting in the wall, the sweep leaves it out.
    ASSERT_TRUE(physics::sphere_cast({0, 1, 4.3f}, 0.5f, {0, 0, 1}, hit));
    EXPECT_EQ(name_of(hit), "Zone");
    std::vector<std::string> names;
    // The sweep ends with the centre at z = 16 and the front at 16.3, so the hull is out of reach,
    // and ignoring triggers drops the zone.
    for (const RaycastHit& h :
         physics::sphere_cast_all({0, 1, 0}, 0.3f, {0, 0, 1}, 16, kAll, QueryTriggers::Ignore))
        names.push_back(name_of(h));
    EXPECT_EQ(names, (std::vector<std::string>{"Wall", "Ball"}));

    // Reduces an overlap to the node names in the order returned; the expected lists below compare
    // that order too.
    auto overlap = [](Vec3 c, float r, int mask, QueryTriggers t) {
        std::vector<std::string> out;
        for (Collider* col : physics::overlap_sphere(c, r, mask, t))
            out.push_back(col->node().name());
        return out;
    };
    using V = std::vector<std::string>;
    // Unlike a ray or sweep, an overlap does count a shape that wholly contains the sphere.
    EXPECT_EQ(overlap({0, 1, 5}, 0.2f, kAll, QueryTriggers::Collide), V{"Wall"}) << "inside";
    // The wall's nearest edge, at (0, 2, 5.5), is 2.5 m away, inside the 3 m radius. The zone's
    // centre is about 3.54 m away, less than the two radii together (4). The ground is 3.5 m below
    // and stays out.
    EXPECT_EQ(overlap({0, 3.5f, 7.5f}, 3, kAll, QueryTriggers::Collide), (V{"Wall", "Zone"}));
    EXPECT_EQ(overlap({0, 3.5f, 7.5f}, 3, kAll, QueryTriggers::Ignore), V{"Wall"});
    EXPECT_EQ(overlap({0, 3.5f, 7.5f}, 3, kNoWall, QueryTriggers::Collide), V{"Zone"});
    // The centre is 0.4 m above the ground, so a radius of 0.5 dips into it.
    EXPECT_EQ(overlap({0, 0.4f, 30}, 0.5f, kAll, QueryTriggers::Collide), V{"Ground"});
    EXPECT_TRUE(overlap({0, 3, 30}, 0.5f, kAll, QueryTriggers::Collide).empty());
}

// Shapes are rebuilt from what changed since the last step: a field set through its setter, the
// node's scale, a mesh edited in place.
TEST(Queries, RaysSeeShapesChangedSinceTheLastStep) {
    test::PhysicsHarness p;
    BoxCollider* box = nullptr;
    // Kept outside the build so that the test can later edit the very mesh it gave to the
    // collider.
    std::shared_ptr<Mesh> sheet;
    p.h.build([&] {
        box = &create_node("Box").add_component<BoxCollider>(Vec3(1));
        Node& n = create_node("Sheet");  // two triangles 1 m up, x 9..11, z -1..1
        sheet = std::make_shared<Mesh>();
        sheet->set_vertices({{9, 1, -1}, {11, 1, -1}, {11, 1, 1}, {9, 1, 1}});
        sheet->set_triangles({0, 2, 1, 0, 3, 2});
        n.add_component<MeshCollider>(sheet);
    });
    p.steps(1);
    // Finds the height of the surface at x by casting down from y = 10; a hit after 9.5 m means a
    // top at 0.5. A miss gives -1, which matches none of the heights expected here.
    auto top = [](float x) {
        RaycastHit h;
        return physics::raycast({x, 10, 0}, {0, -1, 0}, h) ? 10 - h.distance : -1.0f;
    };
    EXPECT_NEAR(top(0), 0.5f, 1e-4f);
    EXPECT_NEAR(top(10), 1, 1e-4f);
    // The box grows about its centre, so a height of 3 puts its top at 1.5.
    box->set_size({1, 3, 1});
    sheet->set_vertices({{9, 2, -1}, {11, 2, -1}, {11, 2, 1}, {9, 2, 1}});
    // The edits reach the queries through this step, so it has to come before the next casts.
    p.steps(1);
    EXPECT_NEAR(top(0), 1.5f, 1e-4f) << "resized";
    EXPECT_NEAR(top(10), 2, 1e-4f) << "mesh edited in place";
    // The node's scale multiplies the collider's size: 3 x 2 = 6 m tall, so the top is at 3.
    box->node().transform().set_local_scale({1, 2, 1});
    p.steps(1);
    EXPECT_NEAR(top(0), 3, 1e-4f) << "node scaled";
}

TEST(Queries, FindNothingWithoutAWorldAndSayWhy) {
    // A bare harness runs an engine with no physics world, unlike PhysicsHarness, which adds one.
    test::Harness h(test::bare());
    RaycastHit hit;
    // Each message is announced before the call that should log it; the final check that no
    // announced error is left over proves that all three were logged.
    h.expect_error("physics::raycast: the running engine has no physics world");
    EXPECT_FALSE(physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
    h.expect_error("physics::raycast_all: the running engine has no physics world");
    EXPECT_TRUE(physics::raycast_all({0, 0, 0}, {0, 0, 1}).empty());
    h.expect_error("physics::overlap_sphere: the running engine has no physics world");
    EXPECT_TRUE(physics::overlap_sphere({0, 0, 0}, 1).empty());
    EXPECT_TRUE(h.unmet_errors().empty());
}

// With no engine at all every facade logs one error line and gives its empty answer.
TEST(Facades, WithNoEngineLogAnErrorLineAndAnswerEmpty) {
    // The rest of the test means nothing while an engine is running, so it stops here if an
    // earlier one is still current.
    ASSERT_EQ(Engine::try_current(), nullptr);
    std::vector<std::string> errors;
    // Keeps error lines only, copying each text into a string of its own so that it can be checked
    // after the call that logged it.
    const int sink = log::add_sink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    RaycastHit hit;
    EXPECT_FALSE(physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(physics::overlap_sphere({0, 0, 0}, 1).empty());
    EXPECT_FALSE(Input::key(Key::A));
    EXPECT_EQ(Input::pointer_count(), 0);
    EXPECT_EQ(Time::delta(), 0.0f);
    // Writes log an error too, so this setter counts among the seven lines expected below.
    Time::set_time_scale(0);
    EXPECT_EQ(Time::time_scale(), 1.0f) << "a write with no engine changes nothing";
    // The sink writes into the local errors vector, so it is removed before that vector goes out
    // of scope.
    log::remove_sink(sink);
    // Seven facade calls, one line each: two physics, two Input, three Time. ASSERT guards the
    // fixed indices used next, which rely on the lines arriving in call order.
    ASSERT_EQ(errors.size(), 7u);
    EXPECT_EQ(errors[0], "physics::raycast: no engine is running");
    EXPECT_EQ(errors[1], "physics::overlap_sphere: no engine is running");
    // Entries 2 and 3 come from Input::key and Input::pointer_count; only the prefix is checked
    // here, and the last loop checks the rest of the wording.
    for (std::size_t i = 2; i < 4; ++i)
        EXPECT_NE(errors[i].find("Input::"), std::string::npos) << errors[i];
    for (std::size_t i = 4; i < errors.size(); ++i)
        EXPECT_EQ(errors[i], "Time: no engine is running");
    for (const auto& e : errors) EXPECT_NE(e.find("no engine is running"), std::string::npos);
}
