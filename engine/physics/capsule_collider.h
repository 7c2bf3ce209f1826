#pragma once
// A capsule: a cylinder with half-sphere caps, along one of the node's axes.

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int direction = 1)
        : radius_(radius), height_(height), direction_(direction) {}

    const Vec3& center() const { return center_; }
    void set_center(const Vec3& c);
    float radius() const { return radius_; }
    void set_radius(float r);
    /// End to end, caps included (never less than two radii).
    float height() const { return height_; }
    void set_height(float h);
    /// 0 = X, 1 = Y, 2 = Z.
    int direction() const { return direction_; }
    void set_direction(int axis);

    ColliderShape shape() const override;

private:
    Vec3 center_{0};
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

}  // namespace engine
