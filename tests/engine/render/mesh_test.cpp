// Mesh data and the procedural builders: submeshes, bounds, and every builder's winding,
// normals and texture coordinates.

#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh_builders.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;
namespace mb = engine::mesh_builders;

TEST(Mesh, SubmeshesKeepTheirOwnTrianglesAndBoundsFollow) {
    test::Harness h(test::bare());
    Mesh m;
    m.set_vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 4}});
    m.set_triangles({0, 1, 2});
    EXPECT_EQ(m.submesh_count(), 1);
    // The triangle uses only vertices 0 to 2, yet z reaches 4: the bounds cover every vertex, used
    // or not.
    EXPECT_EQ(m.bounds().max(), Vec3(1, 1, 4)) << "setting triangles recomputes the bounds";

    // Writing to submesh 2 of a mesh that has one submesh makes the missing ones, and submesh 1 in
    // between stays empty.
    m.set_triangles({0, 2, 3}, 2);
    ASSERT_EQ(m.submesh_count(), 3);
    EXPECT_TRUE(m.triangles(1).empty());
    EXPECT_EQ(m.triangles(2), (std::vector<std::uint32_t>{0, 2, 3}));
    // Submesh 0 grows from three indices to six. All submeshes share one index list, so submesh 2
    // must move back to start at 6 while keeping its own indices.
    m.set_triangles({1, 2, 3, 0, 1, 3}, 0);
    EXPECT_EQ(m.triangles(0), (std::vector<std::uint32_t>{1, 2, 3, 0, 1, 3}));
    EXPECT_EQ(m.triangles(2), (std::vector<std::uint32_t>{0, 2, 3})) << "others unchanged";
    EXPECT_EQ(m.triangles().size(), 9u);
    EXPECT_EQ(m.submeshes()[2].first_index, 6u);

    m.set_submesh_count(1);
    EXPECT_EQ(m.triangles().size(), 6u);
    const auto before = m.version();
    h.expect_error("triangles out of range");
    // Index 9 does not exist among four vertices. The submesh is emptied instead of keeping its
    // old triangles, and the version still rises so that renderers notice the change.
    m.set_triangles({0, 1, 9}, 0);
    EXPECT_TRUE(m.triangles(0).empty());
    EXPECT_GT(m.version(), before);
}

// Vertices rewritten in place: a renderer that saw the mesh at some version learns exactly the
// range written since, and anything else changed (or a renderer too far behind) means a whole
// upload.
TEST(Mesh, InPlaceWritesTellTheRangeWrittenSinceAVersion) {
    test::Harness h(test::bare());
    Mesh m;
    m.set_vertices(std::vector<Vec3>(8, Vec3(0)));
    // Colours are filled and normals are not, to show below that an in-place write updates only
    // arrays that already have data.
    m.set_colors(std::vector<Vec4>(8, Vec4(0)));
    m.set_triangles({0, 1, 2, 4, 5, 6});
    const auto seen = m.version();
    std::uint32_t first = 9, end = 9;
    // True with an empty range means there is nothing to upload; false means the range is unknown.
    // The two must not be confused.
    ASSERT_TRUE(m.written_since(seen, first, end));
    EXPECT_EQ(end, first) << "nothing written yet";

    const MeshVertex a[2] = {{{1, 2, 3}, {}, {}, {0, 0, 0, 1}, {}}, {{-5, 0, 0}, {}, {}, {}, {}}};
    // This writes vertices 4 and 5, and the next call writes vertex 1. The answer is one range
    // that covers both, from 1 up to but not including 6, so the untouched vertices 2 to 4 between
    // them are counted as written too.
    m.write_vertices(4, a, 2);
    const MeshVertex b[1] = {{{0, 9, 0}, {}, {}, {}, {}}};
    m.write_vertices(1, b, 1);
    ASSERT_TRUE(m.written_since(seen, first, end));
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(end, 6u);
    EXPECT_EQ(m.vertices()[4], Vec3(1, 2, 3));
    EXPECT_EQ(m.colors()[4].a, 1);
    EXPECT_TRUE(m.normals().empty()) << "an empty array stays empty";
    EXPECT_EQ(m.bounds().max().y, 9) << "the bounds grow to hold what was written";
    EXPECT_EQ(m.bounds().min().x, -5);

    const auto after_b = m.version();
    ASSERT_TRUE(m.written_since(after_b, first, end));
    EXPECT_EQ(end, first) << "up to date";

    h.expect_error("written past the end");
    // Of the two vertices, the first goes to 7, the last valid place, and the second would go to
    // 8. The error is reported, but the first is not lost.
    m.write_vertices(7, a, 2);
    EXPECT_EQ(m.vertices()[7], Vec3(1, 2, 3)) << "the part inside is written";

    // Only a limited number of past writes is remembered. Each of these touches vertex 0 alone, so
    // it is their number and not their size that makes the old version unanswerable.
    for (int i = 0; i < 100; ++i) m.write_vertices(0, b, 1);
    EXPECT_FALSE(m.written_since(seen, first, end)) << "too far behind: upload it whole";
    const auto recent = m.version();
    m.write_vertices(2, b, 1);
    EXPECT_TRUE(m.written_since(recent, first, end));
    // A replaced array has no range of written vertices, so even a renderer only a few versions
    // behind must upload everything.
    m.set_uv(std::vector<Vec2>(8, Vec2(0)));
    EXPECT_FALSE(m.written_since(recent, first, end)) << "another array was replaced";
}

// Every triangle's front (clockwise in our view) must face the way its vertex normals do.
void expect_wound_with_normals(const Mesh& m) {
    // These assertions end only this helper, not the test that called it; they keep the loops
    // below from reading past the shorter arrays.
    ASSERT_EQ(m.normals().size(), m.vertices().size());
    ASSERT_EQ(m.uv().size(), m.vertices().size());
    ASSERT_FALSE(m.triangles().empty());
    int wrong = 0;
    for (std::size_t i = 0; i < m.triangles().size(); i += 3) {
        const auto a = m.triangles()[i], b = m.triangles()[i + 1], c = m.triangles()[i + 2];
        const Vec3 front =
            glm::cross(m.vertices()[b] - m.vertices()[a], m.vertices()[c] - m.vertices()[a]);
        // A triangle with almost no area has no usable direction, so it is passed over and not
        // counted as wrong.
        if (glm::length(front) < 1e-9f) continue;
        const Vec3 normals = m.normals()[a] + m.normals()[b] + m.normals()[c];
        if (glm::dot(front, normals) <= 0.0f) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "triangles wound against their normals";
    for (const Vec3& n : m.normals()) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
}

TEST(MeshBuilders, WindFrontFacesOutwardsAndFitTheirSize) {
    mb::HeightGrid hill{5, 4, {}};
    // Heights go in row by row and take the values 0, 0.3 and 0.6. With a vertical size of 2 the
    // highest point is 0.6 * 2 = 1.2, the height expected of the heightfield below.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) hill.heights.push_back(static_cast<float>((c * r) % 3) * 0.3f);
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        Vec3 size;
    };
    // The road's last stretch runs diagonally, so half its width of 2 adds about 0.71 to both x
    // and z at the end. From x = -1 to 5.71 is 6.71, and from z = 0 to 15.71 is 15.71. For the
    // upright fence the width becomes the height.
    const Case cases[] = {
        {"box", mb::box({2, 1, 3}), {2, 1, 3}},
        {"cylinder", mb::cylinder(0.5f, 2, 16), {1, 2, 1}},
        {"wheel", mb::wheel({.radius = 0.4f, .width = 0.3f}), {0.3f, 0.8f, 0.8f}},
        {"plane", mb::plane({4, 6}, 3, 2), {4, 0, 6}},
        {"heightfield", mb::heightfield(hill, {8, 2, 6}), {8, 1.2f, 6}},
        {"road", mb::ribbon({{0, 0, 0}, {0, 0, 10}, {5, 0, 15}}, 2), {6.71f, 0, 15.71f}},
        {"fence",
         mb::ribbon({{0, 0, 0}, {0, 0, 10}}, 1.5f, {.upright = true, .double_sided = true}),
         {0, 1.5f, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_wound_with_normals(*c.mesh);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(c.mesh->bounds().size()[axis], c.size[axis], 0.02f) << "axis " << axis;
        // The builders' normals agree with normals computed from the triangles.
        auto computed = c.mesh->clone();
        // Works on a clone, because the builder's own normals are needed for the comparison.
        computed->recalculate_normals();
        float agree = 0;
        for (std::size_t i = 0; i < computed->normals().size(); ++i)
            agree += glm::dot(computed->normals()[i], c.mesh->normals()[i]);
        // An average well below 1 is accepted, since the two sets may smooth edges differently;
        // normals that pointed the wrong way would pull it towards -1.
        EXPECT_GT(agree / static_cast<float>(computed->normals().size()), 0.6f);
    }
}

TEST(MeshBuilders, WheelHasTyreAndRimSubmeshesInTheirColours) {
    mb::WheelOptions o;
    o.tyre_color = {0.1f, 0.1f, 0.1f, 1};
    o.rim_color = {0.9f, 0.8f, 0.1f, 1};
    auto wheel = mb::wheel(o);
    ASSERT_EQ(wheel->submesh_count(), 2);
    for (int s = 0; s < 2; ++s) {
        float reach = 0;
        for (auto i : wheel->triangles(s)) {
            EXPECT_EQ(wheel->colors()[i], s == 0 ? o.tyre_color : o.rim_color);
            const Vec3& p = wheel->vertices()[i];
            // The axle runs along x, so the distance from it uses y and z only. The farthest
            // vertex of each submesh must lie on that part's radius.
            reach = std::max(reach, std::hypot(p.y, p.z));
        }
        EXPECT_NEAR(reach, s == 0 ? o.radius : o.rim_radius, 1e-4f);
    }
    o.vertex_colors = false;
    EXPECT_TRUE(mb::wheel(o)->colors().empty());
}

TEST(MeshBuilders, HeightfieldChunksMeetWithoutSeams) {
    mb::HeightGrid grid{9, 9, {}};
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            grid.heights.push_back(std::sin(static_cast<float>(c) * 0.7f) *
                                   std::cos(static_cast<float>(r) * 0.4f));
    const Vec3 size{16, 3, 16};
    auto whole = mb::heightfield(grid, size);
    // The chunk is given as first column, first row, columns and rows, with -1 meaning up to the
    // end. Left takes columns 0 to 4 and right 4 to 8, so each has 5 * 9 = 45 vertices and column
    // 4 is in both.
    auto left = mb::heightfield(grid, size, {0, 0, 5, -1});
    auto right = mb::heightfield(grid, size, {4, 0, -1, -1});
    EXPECT_EQ(whole->vertex_count(), 81);
    EXPECT_EQ(left->vertex_count(), 45);
    EXPECT_EQ(right->vertex_count(), 45);
    // The chunks share vertices but no cells: 4 * 8 and 4 * 8 cells make up the whole 8 * 8.
    EXPECT_EQ(left->triangles().size() + right->triangles().size(), whole->triangles().size());
    // Column 4 belongs to both chunks: same place, same normal.
    for (int r = 0; r < 9; ++r) {
        const auto l = static_cast<std::size_t>(r * 5 + 4), rr = static_cast<std::size_t>(r * 5);
        EXPECT_EQ(left->vertices()[l], right->vertices()[rr]);
        // Compared exactly. The normals at a chunk's edge must take in the heights beyond it, or a
        // lighting seam would show where the chunks meet.
        EXPECT_EQ(left->normals()[l], right->normals()[rr]);
        EXPECT_NEAR(left->vertices()[l].y, grid.at(4, r) * 3, 1e-5f);
        // A chunk keeps its place in the whole field: column 4 of 0 to 8 lies at 16 * 4 / 8 = 8,
        // in both chunks.
        EXPECT_NEAR(left->vertices()[l].x, 8.0f, 1e-5f);
    }
}

TEST(MeshBuilders, RibbonRunsItsTextureAlongThePath) {
    // The stretches are 4 and 5 long, so the path length is 4 at the second point and 9 at the
    // third. Divided by uv_length = 2 this gives v = 2 and v = 4.5.
    const std::vector<Vec3> path{{0, 0, 0}, {0, 0, 4}, {3, 0, 8}};
    auto road = mb::ribbon(path, 2, {.uv_length = 2, .lift = 0.1f});
    ASSERT_EQ(road->vertex_count(), 6);
    // Pairs of (left, right) per point: u across, v = metres along / uv_length.
    EXPECT_EQ(road->uv()[0], Vec2(0, 0));
    EXPECT_EQ(road->uv()[1], Vec2(1, 0));
    EXPECT_FLOAT_EQ(road->uv()[3].y, 2.0f);
    EXPECT_FLOAT_EQ(road->uv()[5].y, 4.5f);
    EXPECT_NEAR(glm::distance(road->vertices()[0], road->vertices()[1]), 2.0f, 1e-5f);
    EXPECT_NEAR(road->vertices()[0].y, 0.1f, 1e-6f);
    EXPECT_LT(road->vertices()[0].x, road->vertices()[1].x) << "u = 0 on the left going +Z";

    auto loop = mb::ribbon({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, 1, {.closed = true});
    // Four points and the repeated start make five pairs. The repeat has its own vertices, 8 and
    // 9, at the place of 0 and 1, so it can carry a different v.
    EXPECT_EQ(loop->vertex_count(), 10) << "the start is repeated at the end";
    EXPECT_NEAR(glm::distance(loop->vertices()[0], loop->vertices()[8]), 0.0f, 1e-5f);
    // A single point has no direction to run in, so the result is an empty mesh and not a null
    // pointer.
    EXPECT_EQ(mb::ribbon({{0, 0, 0}}, 1)->vertex_count(), 0);
}

}  // namespace
