#pragma once
// Queries against the physics world and its global settings, callable from any component at any
// time. They see the world as of the last physics step plus any pose written since (teleports).
// Without a physics world they find nothing.
//
// Shared rules: a collider is reported only when its node's layer is in `layer_mask`;
// triggers only when asked (QueryTriggers::UseGlobal follows queries_hit_triggers(), true by
// default); a ray or sweep that starts inside a collider does not report that collider; each
// collider is reported at most once.

#include <limits>
#include <vector>

#include "engine/math/mathf.h"

namespace engine {

class Collider;
class Node;
class RigidBody;

struct RaycastHit {
    Vec3 point{0};
    /// Surface normal at the hit, facing the ray.
    Vec3 normal{0};
    /// From the ray's origin to the hit (to the sweep's centre at the hit for sphere casts).
    float distance = 0;
    Collider* collider = nullptr;
    /// The hit collider's body, or null when it is static.
    RigidBody* body = nullptr;
    /// The hit collider's node.
    Node* node() const;
};

enum class QueryTriggers { UseGlobal, Ignore, Collide };

namespace physics {

constexpr int kAllLayers = ~0;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// The nearest hit along a ray; `direction` need not be unit length.
bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
             float max_distance = kInfinity, int layer_mask = kAllLayers,
             QueryTriggers triggers = QueryTriggers::UseGlobal);
/// Whether anything is hit.
bool raycast(const Vec3& origin, const Vec3& direction, float max_distance = kInfinity,
             int layer_mask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
/// Every hit, nearest first.
std::vector<RaycastHit> raycast_all(const Vec3& origin, const Vec3& direction,
                                    float max_distance = kInfinity, int layer_mask = kAllLayers,
                                    QueryTriggers triggers = QueryTriggers::UseGlobal);
/// The nearest hit between two points.
bool linecast(const Vec3& from, const Vec3& to, RaycastHit& hit, int layer_mask = kAllLayers,
              QueryTriggers triggers = QueryTriggers::UseGlobal);
bool linecast(const Vec3& from, const Vec3& to, int layer_mask = kAllLayers,
              QueryTriggers triggers = QueryTriggers::UseGlobal);
/// Sweeps a sphere along a ray; the nearest hit. Colliders the sphere overlaps at its start are
/// not reported.
bool sphere_cast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                 float max_distance = kInfinity, int layer_mask = kAllLayers,
                 QueryTriggers triggers = QueryTriggers::UseGlobal);
/// Every hit of the sweep, nearest first.
std::vector<RaycastHit> sphere_cast_all(const Vec3& origin, float radius, const Vec3& direction,
                                        float max_distance = kInfinity, int layer_mask = kAllLayers,
                                        QueryTriggers triggers = QueryTriggers::UseGlobal);
/// Every collider touching or inside the sphere, in the order they entered the world.
std::vector<Collider*> overlap_sphere(const Vec3& center, float radius, int layer_mask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::UseGlobal);

/// Layer collision matrix (layers 0..31; all pairs collide by default). Queries are filtered by
/// their masks only; this matrix governs contacts, triggers and wheels.
void set_layer_collision(int a, int b, bool collide);
bool layers_collide(int a, int b);

Vec3 gravity();
void set_gravity(const Vec3& g);
bool queries_hit_triggers();
void set_queries_hit_triggers(bool hit);

}  // namespace physics
}  // namespace engine
