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
    for (std::uint32_t t : piece.triangles()) triangles_.push_back(base + t);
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
