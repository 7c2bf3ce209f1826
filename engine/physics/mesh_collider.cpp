/*
 * Describes a mesh as a hull or as triangles for the world to build from.
 */
#include "engine/physics/mesh_collider.h"

namespace engine {

void MeshCollider::set_mesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    shape_changed();
}

void MeshCollider::set_convex(bool convex) {
    convex_ = convex;
    // The rebuild is requested even when the flag keeps its value.
    shape_changed();
}

ColliderShape MeshCollider::shape() const {
    ColliderShape d;
    d.kind = convex_ ? ColliderShape::Kind::ConvexMesh : ColliderShape::Kind::TriangleMesh;
    d.mesh = mesh_;
    return d;
}

}  // namespace engine
