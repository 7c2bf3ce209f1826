// Path agent: the scene's nav mesh is built from its colliders at the first frame, the agent
// routes around a box standing in its way, and with no mesh it reports so and never fails.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

using test::bare;

// A 40 m square floor (top at y = 0) with a 2 x 2 x 12 m box across the way from x = -8 to
// x = 8, and a loose crate (a body, so not part of the mesh).
void build_course(bool with_surface) {
    Node& floor = create_node("Floor");
    // The box is 1 m thick and placed by its centre, so half a metre down puts its top at y = 0.
    floor.transform().set_position({0, -0.5f, 0});
    floor.add_component<BoxCollider>(Vec3(40, 1, 40));
    Node& wall = create_node("Block");
    // Stands on the floor and fills x from -1 to 1 and z from -6 to 6, so a straight walk along z
    // = 0 is blocked and the ends are at z = 6 and -6.
    wall.transform().set_position({0, 1, 0});
    wall.add_component<BoxCollider>(Vec3(2, 2, 12));
    Node& crate = create_node("Crate");
    crate.transform().set_position({0, 0.5f, 15});
    crate.add_component<BoxCollider>(Vec3(3, 1, 3));
    crate.add_component<RigidBody>();
    if (with_surface) create_node("Navigation").add_component<NavMeshSurface>();
}

// Widens the block's footprint by margin on each side. Height is ignored, which suits agents
// walking on the floor.
bool inside_block(const Vec3& p, float margin) {
    return std::abs(p.x) < 1 + margin && std::abs(p.z) < 6 + margin;
}

}  // namespace

TEST(Nav, AgentRoutesAroundABox) {
    test::Harness h(bare());
    NavMeshAgent* agent = nullptr;
    h.build([&] {
        build_course(true);
        Node& n = create_node("Walker");
        n.transform().set_position({-8, 0, 0});
        agent = &n.add_component<NavMeshAgent>();
        agent->speed = 4;
        agent->radius = 0.5f;
    });
    // The mesh is built during this frame, so the agent can be asked about it only afterwards.
    h.frames(1);
    ASSERT_NE(NavMesh::active(), nullptr);
    EXPECT_GT(NavMesh::active()->polygon_count(), 0);
    ASSERT_TRUE(agent->is_on_nav_mesh());
    ASSERT_TRUE(agent->set_destination({8, 0, 0}));
    ASSERT_TRUE(agent->has_path());
    bool goes_round = false;
    for (const Vec3& c : agent->path_corners()) goes_round |= std::abs(c.z) > 6;
    EXPECT_TRUE(goes_round) << "the path leaves the straight line to pass the block's end";
    // The straight line is 16 m. Going round the corners at z = 6 takes at least about 20 m, so
    // more than 17 shows that the length is measured along the path.
    EXPECT_GT(agent->remaining_distance(), 16 + 1);
    h.frames(1);
    EXPECT_NEAR(math::magnitude(agent->desired_velocity()), 4, 0.01f);

    bool touched = false;
    // Runs until the agent is within 0.2 m or 720 frames have passed, so one that gets stuck fails
    // the checks below instead of looping on.
    for (int i = 0;
         i < 60 * 12 && math::distance(agent->transform().position(), Vec3(8, 0, 0)) > 0.2f; ++i) {
        h.frames(1);
        // The agent's centre must stay at least 0.3 m clear of the block; its radius of 0.5 leaves
        // some slack for cutting corners.
        touched |= inside_block(agent->transform().position(), 0.3f);
    }
    EXPECT_FALSE(touched);
    EXPECT_NEAR(math::distance(agent->transform().position(), Vec3(8, 0, 0)), 0, 0.25f);
    h.frames(30);
    EXPECT_LT(math::magnitude(agent->desired_velocity()), 0.5f) << "arrived";
}

TEST(Nav, DesiredVelocityFollowsANodeMovedFromOutside) {
    // As a car's navigator: the game moves the node, the agent only says where to head.
    test::Harness h(bare());
    NavMeshAgent* agent = nullptr;
    h.build([&] {
        build_course(true);
        agent = &create_node("Navigator").add_component<NavMeshAgent>();
        agent->update_position = false;
        // At z = -10 the way to the destination passes beyond the block's end at z = -6, so it is
        // clear.
        agent->transform().set_position({-8, 0, -10});
    });
    h.frames(1);
    ASSERT_TRUE(agent->set_destination({8, 0, -10}));
    h.frames(1);
    EXPECT_GT(agent->desired_velocity().x, 3) << "open ground: straight at it";
    // Only the node moves; the destination is not set again. The agent has to notice its new place
    // and steer round the block by itself.
    agent->transform().set_position({-8, 0, 0});
    h.frames(1);
    const Vec3 v = agent->desired_velocity();
    EXPECT_GT(std::abs(v.z), 0.5f) << "behind the block: round it";
    EXPECT_EQ(agent->transform().position(), Vec3(-8, 0, 0)) << "the agent did not move it";
}

TEST(Nav, AreaAndLayersLimitTheMeshAndBodiesAreLeftOut) {
    test::Harness h(bare());
    // Built without a surface, because gather is called directly and reads the colliders of the
    // world.
    h.build([&] { build_course(false); });
    const NavGeometry all = NavMesh::gather(h.world());
    // A box is 12 triangles of 3 indices each, so two boxes make 72.
    EXPECT_EQ(all.triangles.size(), 2u * 12u * 3u) << "floor and block; the crate moves";
    // The region starts at x = 5 and the block ends at x = 1, so only the floor is touched. It
    // comes with all 36 indices, not cut to the region.
    const Bounds east = Bounds::from_min_max({5, -5, -5}, {15, 5, 5});
    EXPECT_EQ(NavMesh::gather(h.world(), &east).triangles.size(), 12u * 3u);
    // The third argument is a bit mask of layers, so layer 9 is chosen by 1 << 9.
    find("Block")->set_layer(9);
    EXPECT_EQ(NavMesh::gather(h.world(), nullptr, 1u << 9).triangles.size(), 12u * 3u)
        << "only the block's layer";
}

// A floor collider alone makes no mesh; that takes a NavMeshSurface. Each query must then answer
// no, and the agent must stay exactly where it is.
TEST(Nav, WithoutAMeshTheAgentSaysSoAndNeverFails) {
    test::Harness h(bare());
    NavMeshAgent* agent = nullptr;
    h.build([&] {
        Node& floor = create_node("Floor");
        floor.add_component<BoxCollider>(Vec3(40, 1, 40));
        agent = &create_node("Walker").add_component<NavMeshAgent>();
    });
    h.frames(5);
    EXPECT_EQ(NavMesh::active(), nullptr);
    EXPECT_FALSE(agent->is_on_nav_mesh());
    EXPECT_FALSE(agent->set_destination({5, 0, 5}));
    EXPECT_FALSE(agent->has_path());
    h.frames(5);
    EXPECT_EQ(agent->desired_velocity(), Vec3(0));
    EXPECT_EQ(agent->transform().position(), Vec3(0));
}

TEST(Nav, OffTheMeshTheAgentIsNotOnIt) {
    test::Harness h(bare());
    NavMeshAgent* agent = nullptr;
    h.build([&] {
        build_course(true);
        agent = &create_node("Bird").add_component<NavMeshAgent>();
        // 30 m above the floor, so a mesh exists but is far out of reach, and the destination is
        // refused although it lies on the mesh.
        agent->transform().set_position({0, 30, 0});
    });
    h.frames(1);
    ASSERT_NE(NavMesh::active(), nullptr);
    EXPECT_FALSE(agent->is_on_nav_mesh());
    EXPECT_FALSE(agent->set_destination({8, 0, 0}));
}
