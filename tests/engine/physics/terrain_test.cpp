// Terrain: the heightfield collider agrees with the data's own heights, the splat map reads by
// cell, and bodies rest on it.

#include "engine/physics/terrain.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/terrain_collider.h"
#include "tests/engine/physics/fixture.h"

using namespace engine;

namespace {

// The 65 x 49 samples make 64 x 48 intervals over a 64 x 48 footprint, so they sit one unit apart.
// Stored heights stay between 0.2 and 0.8, and the x = 0 edge is a constant 0.5 because sin(0) is
// 0.
std::shared_ptr<TerrainData> wavy_terrain() {
    auto data = std::make_shared<TerrainData>();
    data->set_size({64, 10, 48});
    const int sx = 65, sz = 49;
    std::vector<float> h(sx * sz);
    for (int z = 0; z < sz; ++z)
        for (int x = 0; x < sx; ++x)
            h[z * sx + x] = 0.5f + 0.3f * std::sin(x * 0.3f) * std::cos(z * 0.2f);
    data->set_heights(sx, sz, h);
    // Two layers on a 4 x 2 map: layer 0 on the left half, layer 1 on the right half.
    std::vector<float> w;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            // Weights go in cell by cell, both layers together and x running fastest: 2 rows x 4
            // cells x 2 layers make 16 floats.
            w.push_back(x < 2 ? 1.0f : 0.0f);
            w.push_back(x < 2 ? 0.0f : 1.0f);
        }
    data->set_alphamaps(4, 2, 2, w);
    return data;
}

// Centres the footprint on the origin, with x from -32 to 32 and z from -24 to 24; a stored height
// of 0 lies at world y = -2.
const Vec3 kCorner(-32, -2, -24);

}  // namespace

TEST(Terrain, ColliderMatchesTheDataHeights) {
    test::PhysicsHarness p;
    Terrain* terrain = nullptr;
    p.h.build([&] {
        Node& n = create_node("Terrain");
        n.transform().set_position(kCorner);
        terrain = &n.add_component<Terrain>(wavy_terrain());
        n.add_component<TerrainCollider>();
    });
    p.steps(1);
    EXPECT_EQ(Terrain::active(), terrain);
    for (int i = 0; i < 200; ++i) {
        // The wrap keeps each point on the terrain while the unequal strides scatter them: i = 9
        // gives 65.79, wrapped to 1.79, so x = -30.21.
        const float x = kCorner.x + std::fmod(i * 7.31f, 64.0f);
        const float z = kCorner.z + std::fmod(i * 3.17f, 48.0f);
        RaycastHit hit;
        ASSERT_TRUE(physics::raycast({x, 20, z}, {0, -1, 0}, hit)) << x << " " << z;
        EXPECT_NEAR(hit.point.y, terrain->sample_height({x, 0, z}), 1e-3f) << x << " " << z;
        // The data works in offsets from the terrain's corner, whereas sample_height takes a world
        // position. A dot above 0.999 allows about 2.5 degrees between the normals.
        const Vec3 n = terrain->data->normal_at(x - kCorner.x, z - kCorner.z);
        EXPECT_GT(math::dot(hit.normal, n), 0.999f) << x << " " << z;
    }
}

TEST(Terrain, SplatCellsAndWeights) {
    test::PhysicsHarness p;
    Terrain* terrain = nullptr;
    p.h.build([&] {
        Node& n = create_node("Terrain");
        n.transform().set_position(kCorner);
        terrain = &n.add_component<Terrain>(wavy_terrain());
    });
    struct Case {
        Vec3 at;
        int x, y;
        std::vector<float> weights;
    };
    // Cells are 64 / 4 = 16 wide and 48 / 2 = 24 deep. At x = -1 the offset is 31, still cell 1; z
    // = 0 is offset 24, the first of row 1. The last case lies far outside and clamps to the
    // nearest cell.
    for (const Case& c : {Case{{-31, 0, -23}, 0, 0, {1, 0}}, Case{{-1, 0, -23}, 1, 0, {1, 0}},
                          Case{{1, 0, 23}, 2, 1, {0, 1}}, Case{{31, 0, 0}, 3, 1, {0, 1}},
                          Case{{500, 0, -500}, 3, 0, {0, 1}}}) {
        int x = -1, y = -1;
        ASSERT_TRUE(terrain->alphamap_cell_at(c.at, x, y));
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(terrain->splat_weights(c.at), c.weights);
    }
    // Unlike the lookup by world position, a direct cell read does not clamp: it gives 0.
    EXPECT_EQ(terrain->data->alphamap(9, 0, 0), 0) << "outside the map";
    terrain->data.reset();
    EXPECT_TRUE(terrain->splat_weights({0, 0, 0}).empty());
}

TEST(Terrain, BodiesRestOnItAndEditsRebuildIt) {
    test::PhysicsHarness p;
    RigidBody* box = nullptr;
    // The test keeps its own pointer so that it can edit the heights the collider was built from.
    std::shared_ptr<TerrainData> data = wavy_terrain();
    Collider* collider = nullptr;
    p.h.build([&] {
        Node& n = create_node("Terrain");
        n.transform().set_position(kCorner);
        n.add_component<Terrain>(data);
        collider = &n.add_component<TerrainCollider>();
        collider->set_material(std::make_shared<PhysicMaterial>(PhysicMaterial{"grass"}));
        box = &test::make_box("Box", {0, 10, 0}, {0.5f, 0.5f, 0.5f});
    });
    p.steps(200);
    const float ground = Terrain::active()->sample_height({0, 0, 0});
    // The box's centre rests half its 0.5 edge above the surface; the tolerance leaves room for
    // tilt and a little sliding on the slope.
    EXPECT_NEAR(box->transform().position().y, ground + 0.25f, 0.1f);
    RaycastHit hit;
    ASSERT_TRUE(physics::raycast({10, 20, 10}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, collider);
    EXPECT_EQ(hit.collider->material()->name, "grass");
    // Flattening the data rebuilds the collider at the next step.
    data->set_heights(2, 2, {0, 0, 0, 0});
    p.steps(1);
    ASSERT_TRUE(physics::raycast({10, 20, 10}, {0, -1, 0}, hit));
    // Four zero corners now span the whole footprint, so the surface is flat at the terrain's own
    // y.
    EXPECT_NEAR(hit.point.y, kCorner.y, 1e-3f);
}

TEST(Terrain, BadDataIsRefusedWithAnError) {
    test::Harness h(test::bare());
    TerrainData d;
    h.expect_error("terrain heights");
    // A 3 x 3 grid needs 9 heights; the refused call leaves the data empty.
    d.set_heights(3, 3, {0, 1});
    EXPECT_EQ(d.samples_x(), 0);
    h.expect_error("terrain splat map");
    d.set_alphamaps(2, 2, 2, {1, 0});
    EXPECT_TRUE(d.alphamap_cell(0, 0).empty());
    // With no samples stored, a height query gives 0.
    EXPECT_EQ(d.height_at(5, 5), 0);
}

// The surface has no sides of its own: the collider closes them, so a body sliding at a border
// that stands above the ground round it is stopped there instead of passing under the hill.
TEST(Terrain, ItsBordersAreClosedToBodiesComingFromBeside) {
    test::PhysicsHarness p;
    RigidBody* box = nullptr;
    p.h.build([&] {
        test::make_ground(kCorner.y);
        Node& n = create_node("Terrain");
        n.transform().set_position(kCorner);
        n.add_component<Terrain>(wavy_terrain());
        n.add_component<TerrainCollider>();
        box = &test::make_box("Box", {kCorner.x - 4, kCorner.y + 0.6f, 0}, {1, 1, 1});
    });
    p.steps(20);
    // The box has settled by now, its leading face 3.5 units from the border.
    box->set_velocity({15, 0, 0});
    p.steps(100);
    const Vec3 at = box->transform().position();
    EXPECT_LT(at.x, kCorner.x) << "the box stays outside the border";
    // Resting height is 0.5 above the ground, so this bound also rules out a box that climbed the
    // hill.
    EXPECT_LT(at.y, kCorner.y + 1.5f);
    // From beside, no ray goes into the hill either.
    RaycastHit hit;
    // The ray starts 2 units outside and below the border's top edge, so only a closed side can
    // stop it at x = -32.
    ASSERT_TRUE(physics::raycast({kCorner.x - 2, kCorner.y + 0.5f, 10}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.point.x, kCorner.x, 1e-3f);
}
