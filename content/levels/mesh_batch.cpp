#include "content/levels/mesh_batch.h"

#include "engine/render/mesh_builders.h"

namespace content {

void MeshBatch::add(const engine::Mesh& piece, const engine::Vec3& position,
                    const engine::Quat& rotation, const engine::Vec3& scale,
                    const engine::Vec4& color) {
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const auto& v = piece.vertices();
    const auto& n = piece.normals();
    for (std::size_t i = 0; i < v.size(); ++i) {
        vertices_.push_back(position + rotation * (v[i] * scale));
        normals_.push_back(i < n.size() ? engine::math::normalize(rotation * (n[i] / scale))
                                        : engine::Vec3(0, 1, 0));
        colors_.push_back(color);
    }
    // Triangles with two corners on one point (the centres of the builders' end caps) cover
    // no pixel but still cost the rasteriser their setup: they are left out.
    const auto& t = piece.triangles();
    for (std::size_t k = 0; k + 2 < t.size(); k += 3) {
        const engine::Vec3 &a = v[t[k]], &b = v[t[k + 1]], &c = v[t[k + 2]];
        if (a == b || b == c || a == c) continue;
        triangles_.insert(triangles_.end(), {base + t[k], base + t[k + 1], base + t[k + 2]});
    }
}

void MeshBatch::box(const engine::Vec3& position, const engine::Vec3& size,
                    const engine::Vec4& color, float yaw_degrees) {
    static const std::shared_ptr<engine::Mesh> unit = engine::mesh_builders::box(engine::Vec3(1));
    add(*unit, position, engine::math::euler({0, yaw_degrees, 0}), size, color);
}

std::shared_ptr<engine::Mesh> MeshBatch::build() const {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->set_vertices(vertices_);
    mesh->set_normals(normals_);
    mesh->set_colors(colors_);
    mesh->set_triangles(triangles_);
    return mesh;
}

}  // namespace content
