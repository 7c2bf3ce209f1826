/*
 * Takes a snapshot of the physics world's table sizes.
 */
#include "engine/physics/bullet_state.h"

namespace engine {

PhysicsWorld::Census PhysicsWorld::census() const {
    Census c;
    c.bodies = static_cast<int>(impl_->bodies.size());
    c.colliders = static_cast<int>(impl_->colliders.size());
    c.joints = static_cast<int>(impl_->joints.size());
    c.wheels = static_cast<int>(impl_->wheels.size());
    // Bullet's own count: a body's compound is one object however many colliders it joins.
    c.bullet_objects = impl_->world.getNumCollisionObjects();
    c.pairs = static_cast<int>(impl_->pairs.size());
    return c;
}

}  // namespace engine
