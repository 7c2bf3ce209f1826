/*
 * Holds a capsule's measurements, reports changes through shape_changed() and corrects
 * out-of-range values when shape() describes it.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>

namespace engine {

void CapsuleCollider::set_center(const Vec3& c) {
    center_ = c;
    shape_changed();
}

void CapsuleCollider::set_radius(float r) {
    radius_ = r;
    shape_changed();
}

void CapsuleCollider::set_height(float h) {
    height_ = h;
    shape_changed();
}

void CapsuleCollider::set_direction(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    shape_changed();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape d;
    d.kind = ColliderShape::Kind::Capsule;
    d.center = center_;
    d.radius = radius_;
    // Radius 0.5 with height 0.6 gives 1, a plain sphere; height_ itself stays as set.
    d.height = std::max(height_, 2 * radius_);
    d.direction = std::clamp(direction_, 0, 2);
    return d;
}

}  // namespace engine
