#pragma once
// An oriented box.

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vec3& size, const Vec3& center = Vec3(0))
        : center_(center), size_(size) {}

    /// Centre in the node's local space.
    const Vec3& center() const { return center_; }
    void set_center(const Vec3& c);
    /// Edge lengths in the node's local space.
    const Vec3& size() const { return size_; }
    void set_size(const Vec3& s);

    ColliderShape shape() const override;

private:
    Vec3 center_{0};
    Vec3 size_{1};
};

}  // namespace engine
