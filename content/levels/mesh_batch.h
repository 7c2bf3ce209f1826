#pragma once
// Many small props in one mesh: each piece (a box or cylinder from the mesh builders) is placed,
// tinted and appended, so a street of lamps or a block of houses draws as one object.

#include <memory>
#include <vector>

#include "engine/render/mesh.h"

namespace content {

class MeshBatch {
public:
    /// Appends `piece` moved to `position`, turned by `rotation` and scaled by `scale`, with
    /// every vertex coloured `color`.
    void add(const engine::Mesh& piece, const engine::Vec3& position, const engine::Quat& rotation,
             const engine::Vec3& scale, const engine::Vec4& color);
    /// A box of `size` centred on `position`.
    void box(const engine::Vec3& position, const engine::Vec3& size, const engine::Vec4& color,
             float yaw_degrees = 0);
    /// Only the two faces of that box whose normals run along `axis` (0 = x, 1 = y, 2 = z): a
    /// strip set into a wall, standing out of it on that axis alone, shows nothing else.
    void box_faces(const engine::Vec3& position, const engine::Vec3& size,
                   const engine::Vec4& color, float yaw_degrees, int axis);
    bool empty() const { return vertices_.empty(); }
    /// The mesh of everything added so far.
    std::shared_ptr<engine::Mesh> build() const;

private:
    static const engine::Mesh& unit_box();
    void append(const engine::Mesh& piece, const engine::Vec3& position,
                const engine::Quat& rotation, const engine::Vec3& scale, const engine::Vec4& color,
                int axis);

    std::vector<engine::Vec3> vertices_;
    std::vector<engine::Vec3> normals_;
    std::vector<engine::Vec4> colors_;
    std::vector<std::uint32_t> triangles_;
};

}  // namespace content
