#pragma once
// What a contact callback receives. A Contact is seen from one side of the pair: `collider`,
// `node` and `body` are the other side's; each point's `this_collider` is our own.

#include <vector>

#include "engine/math/mathf.h"

namespace engine {

class Collider;
class Node;
class RigidBody;

struct ContactPoint {
    /// World position of the contact (midway between the two surfaces).
    Vec3 point{0};
    /// Unit normal pointing from the other collider towards ours (it pushes us out).
    Vec3 normal{0};
    Collider* this_collider = nullptr;
    Collider* other_collider = nullptr;
    /// Distance between the surfaces; negative while they overlap.
    float separation = 0;
};

struct Contact {
    /// The other collider, its node and its body (null when it is static).
    Collider* collider = nullptr;
    Node* node = nullptr;
    RigidBody* body = nullptr;
    /// Empty in on_contact_end.
    std::vector<ContactPoint> contacts;
    /// The other body's velocity minus ours, both taken before the physics step that found the
    /// contact (a static side counts as still). A car driving into a wall at 5 m/s reads 5 m/s
    /// pointing back at the car.
    Vec3 relative_velocity{0};
    /// The impulse the solver applied to us in that step (N s), summed over the points.
    Vec3 impulse{0};
};

}  // namespace engine
