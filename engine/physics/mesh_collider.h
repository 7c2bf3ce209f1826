#pragma once
// A collider made from a mesh: its convex hull when `convex`, otherwise the triangles
// themselves (static only: a triangle mesh on a moving body is treated as its hull, with a
// warning). Changing the mesh's data rebuilds the shape at the next physics step.

#include <memory>

#include "engine/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    explicit MeshCollider(std::shared_ptr<Mesh> mesh, bool convex = false)
        : mesh_(std::move(mesh)), convex_(convex) {}

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void set_mesh(std::shared_ptr<Mesh> mesh);
    bool convex() const { return convex_; }
    void set_convex(bool convex);

    ColliderShape shape() const override;

private:
    std::shared_ptr<Mesh> mesh_;
    bool convex_ = false;
};

}  // namespace engine
