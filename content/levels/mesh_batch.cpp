/*
 * Bakes many placed and coloured pieces into one set of vertex arrays, which build() turns into a
 * single mesh. The public adders all end in append(), which drops the triangles it does not want
 * and renumbers the rest onto the end of the shared arrays.
 */
#include "content/levels/mesh_batch.h"

#include <cmath>

#include "engine/render/mesh_builders.h"

namespace content {

void MeshBatch::add(const engine::Mesh& piece, const engine::Vec3& position,
                    const engine::Quat& rotation, const engine::Vec3& scale,
                    const engine::Vec4& color) {
    append(piece, position, rotation, scale, color, -1);
}

void MeshBatch::box(const engine::Vec3& position, const engine::Vec3& size,
                    const engine::Vec4& color, float yaw_degrees) {
    append(unit_box(), position, engine::math::euler({0, yaw_degrees, 0}), size, color, -1);
}

void MeshBatch::box_faces(const engine::Vec3& position, const engine::Vec3& size,
                          const engine::Vec4& color, float yaw_degrees, int axis) {
    append(unit_box(), position, engine::math::euler({0, yaw_degrees, 0}), size, color, axis);
}

// Built once and shared by all batches; its sides are 1 long, so a box's size can be passed as the
// scale.
const engine::Mesh& MeshBatch::unit_box() {
    static const std::shared_ptr<engine::Mesh> unit = engine::mesh_builders::box(engine::Vec3(1));
    return *unit;
}

void MeshBatch::append(const engine::Mesh& piece, const engine::Vec3& position,
                       const engine::Quat& rotation, const engine::Vec3& scale,
                       const engine::Vec4& color, int axis) {
    const auto& v = piece.vertices();
    const auto& n = piece.normals();
    // Triangles with two corners on one point (the centres of the builders' end caps) cover
    // no pixel but still cost the rasteriser their setup: they are left out, and so are the
    // faces off `axis` when one is given.
    std::vector<bool> used(v.size(), false);
    const auto& t = piece.triangles();
    std::vector<std::uint32_t> kept;
    for (std::size_t k = 0; k + 2 < t.size(); k += 3) {
        const engine::Vec3 &a = v[t[k]], &b = v[t[k + 1]], &c = v[t[k + 2]];
        if (a == b || b == c || a == c) continue;
        // The normal is read before the rotation, so `axis` is the box's own, whatever the yaw:
        // with axis 0, a normal (0, 1, 0) gives 0 and is dropped, while (-1, 0, 0) gives 1 and
        // stays.
        if (axis >= 0 && t[k] < n.size() && std::abs(n[t[k]][axis]) < 0.5f) continue;
        kept.insert(kept.end(), {t[k], t[k + 1], t[k + 2]});
        used[t[k]] = used[t[k + 1]] = used[t[k + 2]] = true;
    }
    std::vector<std::uint32_t> index(v.size(), 0);
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!used[i]) continue;
        // With 24 vertices already in the batch and corners 0, 2 and 3 used, they become 24, 25
        // and 26.
        index[i] = static_cast<std::uint32_t>(vertices_.size());
        vertices_.push_back(position + rotation * (v[i] * scale));
        // Dividing by the scale keeps normals square to stretched faces, so no scale component may
        // be zero.
        normals_.push_back(i < n.size() ? engine::math::normalize(rotation * (n[i] / scale))
                                        : engine::Vec3(0, 1, 0));
        colors_.push_back(color);
    }
    for (std::uint32_t i : kept) triangles_.push_back(index[i]);
}

// Leaves the batch as it is, so more pieces can be added and a larger mesh built later.
std::shared_ptr<engine::Mesh> MeshBatch::build() const {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->set_vertices(vertices_);
    mesh->set_normals(normals_);
    mesh->set_colors(colors_);
    mesh->set_triangles(triangles_);
    return mesh;
}

}  // namespace content
