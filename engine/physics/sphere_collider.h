#pragma once
// A sphere; a scaled node scales it by its largest axis.

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const Vec3& center = Vec3(0))
        : center_(center), radius_(radius) {}

    const Vec3& center() const { return center_; }
    void set_center(const Vec3& c);
    float radius() const { return radius_; }
    void set_radius(float r);

    ColliderShape shape() const override;

private:
    Vec3 center_{0};
    float radius_ = 0.5f;
};

}  // namespace engine
