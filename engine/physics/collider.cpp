/*
 * Ties a collider to the physics world and answers queries about its body and its world box.
 * Switching on stores the current world and registers there; switching off unregisters and clears
 * the pointer, so a null world_ means there is nobody to notify of changes. While the world keeps
 * state for the collider, attached_body() and bounds() read it; otherwise they fall back to the
 * node tree and the shape description.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/physics/bullet_state.h"
#include "engine/physics/terrain_data.h"
#include "engine/render/mesh.h"

namespace engine {

using namespace physics_detail;

namespace {

// World box of a box given in a node's local space.
Bounds local_box_bounds(const Mat4& m, const Vec3& center, const Vec3& size) {
    Bounds b{Vec3(m * Vec4(center, 1)), Vec3(0)};
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs: i = 5 gives (0.5, -0.5, 0.5), so a size of (2, 4, 6) puts
        // that corner at center + (1, -2, 3).
        const Vec3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        b.encapsulate(Vec3(m * Vec4(center + corner * size, 1)));
    }
    return b;
}

// The same box worked out from the description, for a collider that is not in a world.
Bounds shape_bounds(const ColliderShape& s, const Transform& t) {
    const Mat4& m = t.local_to_world();
    switch (s.kind) {
        case ColliderShape::Kind::Box: return local_box_bounds(m, s.center, s.size);
        case ColliderShape::Kind::Sphere: return local_box_bounds(m, s.center, Vec3(2 * s.radius));
        case ColliderShape::Kind::Capsule: {
            Vec3 size(2 * s.radius);
            // A height below the diameter counts as the diameter: radius 0.5 with height 0.6 gives
            // length 1. The clamp keeps the index within the vector.
            size[std::clamp(s.direction, 0, 2)] = std::max(s.height, 2 * s.radius);
            return local_box_bounds(m, s.center, size);
        }
        case ColliderShape::Kind::ConvexMesh:
        case ColliderShape::Kind::TriangleMesh: {
            if (!s.mesh || s.mesh->vertices().empty()) break;
            Bounds b{Vec3(m * Vec4(s.mesh->vertices().front(), 1)), Vec3(0)};
            for (const Vec3& v : s.mesh->vertices()) b.encapsulate(Vec3(m * Vec4(v, 1)));
            return b;
        }
        case ColliderShape::Kind::Terrain: {
            if (!s.terrain) break;
            // The node's position is the terrain's minimum corner; its rotation and scale play no
            // part.
            const Vec3 corner = t.position();
            return Bounds::from_min_max(corner, corner + s.terrain->size());
        }
        case ColliderShape::Kind::None: break;
    }
    return Bounds{t.position(), Vec3(0)};
}

}  // namespace

Collider::~Collider() {
    if (world_) world_->remove(*this);
}

void Collider::on_switch_on() {
    world_ = PhysicsWorld::current();
    if (world_) world_->add(*this);
}

void Collider::on_switch_off() {
    if (world_) world_->remove(*this);
    world_ = nullptr;
}

// This also clears world_, so the destructor does not remove the collider a second time.
void Collider::on_destroy() { on_switch_off(); }

void Collider::set_trigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    // Re-placed at the next sync: a trigger stands alone, a solid collider joins its body.
    if (world_) world_->body_changed_topology();
}

RigidBody* Collider::attached_body() const {
    // With state but no body the answer is null, even if a RigidBody sits above in the tree.
    if (state_) return state_->body ? state_->body->body : nullptr;
    return node().get_component_in_parent<RigidBody>();
}

Bounds Collider::bounds() const {
    if (state_ && state_->shape) {
        btTransform pose = btTransform::getIdentity();
        const Transform& t = node().transform();
        // The identity rotation also applies to shape_offset, so a world-aligned shape does not
        // swing round with its node.
        const Quat q = state_->world_aligned ? Quat(1, 0, 0, 0) : t.rotation();
        pose = to_bt(t.position() + q * state_->shape_offset, q);
        btVector3 lo, hi;
        state_->shape->getAabb(pose, lo, hi);
        return Bounds::from_min_max(to_vec(lo), to_vec(hi));
    }
    return shape_bounds(shape(), node().transform());
}

void Collider::shape_changed() {
    if (world_) world_->shape_changed(*this);
}

}  // namespace engine
