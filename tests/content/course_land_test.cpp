// The land's far version: every chunk that has one covers the same ground with the same
// vertices, turned the same way, meets its neighbours on every edge sample (no cracks), and
// takes over exactly where the detailed chunk stops being drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/physics/terrain.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/SavedKeys.h"
#include "tests/support/harness.h"

namespace {

using engine::Vec3;

// Signed ground areas (x, z) of the triangles: their sum, and how many turn the other way.
struct Cover {
    double area = 0;
    int reversed = 0;
};

Cover cover(const engine::Mesh& m) {
    Cover c;
    const auto& v = m.vertices();
    const auto& t = m.triangles();
    for (std::size_t k = 0; k + 2 < t.size(); k += 3) {
        const Vec3 a = v[t[k]], b = v[t[k + 1]], d = v[t[k + 2]];
        const double s = (b.x - a.x) * (d.z - a.z) - (b.z - a.z) * (d.x - a.x);
        c.area += s;
        if (s > 0) ++c.reversed;
    }
    return c;
}

// The vertices a mesh's triangles use.
std::set<std::uint32_t> used(const engine::Mesh& m) {
    return {m.triangles().begin(), m.triangles().end()};
}

class CourseLand : public ::testing::TestWithParam<int> {};

TEST_P(CourseLand, FarChunksCoverTheLandOfTheirDetailedOnes) {
    test::Harness h;
    engine::Prefs::set_int(keys::EndTutorial, 1);
    engine::Prefs::set_int(keys::StartRace, GetParam());
    h.load_scene("PlayScene");
    h.frames(1);
    int pairs = 0;
    for (engine::Terrain* land : engine::find_all<engine::Terrain>()) {
        engine::Node* terrain = &land->node();
        for (int i = 0; i + 1 < terrain->child_count(); ++i) {
            engine::Node* fine = terrain->child(i);
            engine::Node* far = terrain->child(i + 1);
            if (fine->name() != "Terrain Chunk" || far->name() != "Terrain Chunk Far") continue;
            ++pairs;
            const auto& a = *fine->get_component<engine::MeshFilter>()->mesh;
            const auto& b = *far->get_component<engine::MeshFilter>()->mesh;
            ASSERT_EQ(a.vertices(), b.vertices());
            const Cover ca = cover(a), cb = cover(b);
            EXPECT_NEAR(cb.area, ca.area, std::abs(ca.area) * 1e-5);
            EXPECT_EQ(cb.reversed, 0);
            EXPECT_EQ(ca.reversed, 0);
            EXPECT_LT(b.triangles().size() * 2, a.triangles().size()) << "far is coarser";
            // Every sample on the chunk's outline is a corner of the far version too.
            float lo_x = 1e30f, hi_x = -1e30f, lo_z = 1e30f, hi_z = -1e30f;
            for (const Vec3& p : a.vertices()) {
                lo_x = std::min(lo_x, p.x), hi_x = std::max(hi_x, p.x);
                lo_z = std::min(lo_z, p.z), hi_z = std::max(hi_z, p.z);
            }
            const auto corners = used(b);
            for (std::uint32_t k = 0; k < a.vertices().size(); ++k) {
                const Vec3& p = a.vertices()[k];
                if (p.x == lo_x || p.x == hi_x || p.z == lo_z || p.z == hi_z) {
                    EXPECT_TRUE(corners.count(k)) << "edge sample " << k << " of chunk " << i;
                }
            }
            const auto* near_r = fine->get_component<engine::MeshRenderer>();
            const auto* far_r = far->get_component<engine::MeshRenderer>();
            EXPECT_EQ(near_r->max_view_distance, far_r->min_view_distance);
            EXPECT_EQ(near_r->min_view_distance, 0);
        }
    }
    EXPECT_GT(pairs, 4);
}

// City by night, city by day, the desert.
INSTANTIATE_TEST_SUITE_P(Environments, CourseLand, ::testing::Values(1, 2, 3));

}  // namespace
