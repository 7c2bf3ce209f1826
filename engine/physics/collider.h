#pragma once
// The shape of something solid (or of a trigger volume). A collider on a node with a RigidBody,
// or on a child node whose nearest body above it is that one, becomes part of that body's
// compound shape; a collider without a body is static. Switching the component off, or its
// node, takes it out of the world.
//
// Triggers do not collide: they only report overlaps (on_trigger_begin/stay/end).

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/math/mathf.h"
#include "engine/physics/physic_material.h"

namespace engine {

namespace physics_detail {
struct ColliderState;
}
class Mesh;
class PhysicsWorld;
class RigidBody;
struct TerrainData;

/// What a collider's shape is made of, in the collider node's local space (before its scale).
struct ColliderShape {
    enum class Kind { None, Box, Sphere, Capsule, ConvexMesh, TriangleMesh, Terrain };
    Kind kind = Kind::None;
    Vec3 center{0};
    /// Box edge lengths.
    Vec3 size{1};
    /// Sphere and capsule radius.
    float radius = 0.5f;
    /// Capsule length from end to end, caps included.
    float height = 2;
    /// Capsule axis: 0 = X, 1 = Y, 2 = Z.
    int direction = 1;
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<TerrainData> terrain;
};

class Collider : public Component {
public:
    ~Collider() override;

    bool is_trigger() const { return trigger_; }
    void set_trigger(bool trigger);
    /// The shared material, or null for the default (friction 0.6, no bounce).
    const std::shared_ptr<PhysicMaterial>& material() const { return material_; }
    void set_material(std::shared_ptr<PhysicMaterial> material) { material_ = std::move(material); }
    /// The body this collider is part of (itself a trigger or not), or null when static.
    RigidBody* attached_body() const;
    /// World-space box around the collider.
    Bounds bounds() const;
    /// The shape description the world builds from.
    virtual ColliderShape shape() const = 0;

    void on_switch_on() final;
    void on_switch_off() final;
    void on_destroy() final;

protected:
    /// Subclasses call this when a shape field changes: the world rebuilds the shape.
    void shape_changed();

private:
    friend class PhysicsWorld;
    physics_detail::ColliderState* state_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    std::shared_ptr<PhysicMaterial> material_;
    bool trigger_ = false;
};

}  // namespace engine
