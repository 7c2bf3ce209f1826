/*
 * Describes a sphere by centre and radius; each setter stores its value before reporting the
 * change, and shape() hands out both.
 */
#include "engine/physics/sphere_collider.h"

namespace engine {

void SphereCollider::set_center(const Vec3& c) {
    center_ = c;
    shape_changed();
}

void SphereCollider::set_radius(float r) {
    radius_ = r;
    shape_changed();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape d;
    d.kind = ColliderShape::Kind::Sphere;
    d.center = center_;
    d.radius = radius_;
    return d;
}

}  // namespace engine
