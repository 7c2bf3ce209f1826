// The prop batches: a whole box keeps all six faces, a strip keeps only the two faces on its
// axis (turned with the box), and no vertex is carried that no triangle uses.

#include "content/levels/mesh_batch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

namespace {

using engine::Vec3;
using engine::Vec4;

// The distinct face normals of `m`, rounded to tenths.
std::set<std::tuple<int, int, int>> face_normals(const engine::Mesh& m) {
    std::set<std::tuple<int, int, int>> out;
    for (std::uint32_t i : m.triangles()) {
        const Vec3 n = m.normals()[i];
        out.insert({static_cast<int>(std::lround(n.x * 10)),
                    static_cast<int>(std::lround(n.y * 10)),
                    static_cast<int>(std::lround(n.z * 10))});
    }
    return out;
}

bool every_vertex_used(const engine::Mesh& m) {
    std::set<std::uint32_t> used(m.triangles().begin(), m.triangles().end());
    return used.size() == m.vertices().size();
}

TEST(MeshBatch, AStripKeepsOnlyTheFacesOnItsAxisTurnedWithTheBox) {
    struct Case {
        int axis;
        float yaw;
        std::set<std::tuple<int, int, int>> normals;
    };
    const Case cases[] = {
        {2, 0, {{0, 0, 10}, {0, 0, -10}}},
        {0, 0, {{10, 0, 0}, {-10, 0, 0}}},
        {1, 0, {{0, 10, 0}, {0, -10, 0}}},
        {0, 90, {{0, 0, 10}, {0, 0, -10}}},  // x turned a quarter about y lies along z
    };
    for (const Case& c : cases) {
        content::MeshBatch strip;
        strip.box_faces(Vec3(5, 2, 1), {4, 1, 3}, Vec4(1), c.yaw, c.axis);
        const auto mesh = strip.build();
        EXPECT_EQ(mesh->triangles().size(), 4u * 3u) << "axis " << c.axis;
        EXPECT_EQ(face_normals(*mesh), c.normals) << "axis " << c.axis << " yaw " << c.yaw;
        EXPECT_TRUE(every_vertex_used(*mesh));
    }
    content::MeshBatch whole;
    whole.box(Vec3(0), {1, 1, 1}, Vec4(1));
    const auto box = whole.build();
    EXPECT_EQ(box->triangles().size(), 12u * 3u);
    EXPECT_EQ(face_normals(*box).size(), 6u);
    EXPECT_TRUE(every_vertex_used(*box));
}

}  // namespace
