/*
 * Holds a box's centre and size, reports each change through shape_changed() and describes the box
 * in shape().
 */
#include "engine/physics/box_collider.h"

namespace engine {

void BoxCollider::set_center(const Vec3& c) {
    center_ = c;
    shape_changed();
}

void BoxCollider::set_size(const Vec3& s) {
    size_ = s;
    shape_changed();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape d;
    d.kind = ColliderShape::Kind::Box;
    d.center = center_;
    d.size = size_;
    return d;
}

}  // namespace engine
