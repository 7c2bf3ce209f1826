// Queries against the Bullet world, and the physics:: functions that reach the running world.
//
// Rays run their own narrow phase: boxes, spheres and capsules are tested exactly here (Bullet's
// convex ray casts miss or drift by centimetres on large boxes, and wheels stand on them); other
// shapes go through Bullet's single-object ray test.

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/physics/bullet_state.h"

namespace engine {

using namespace physics_detail;

namespace {

// Rays longer than this are cut (an "infinite" ray still needs an end point).
constexpr float kMaxQueryDistance = 10000;

struct Filter {
    int mask = physics::kAllLayers;
    bool triggers = true;
    const BodyState* ignore = nullptr;
};

bool accept(const ColliderState* c, const Filter& f) {
    if (!c || !c->ref) return false;
    if (c->trigger && !f.triggers) return false;
    if (f.ignore && c->body == f.ignore) return false;
    const int layer = c->collider->node().layer() & 31;
    return (static_cast<unsigned>(f.mask) >> layer) & 1u;
}

// Object-level test; a compound's children are tested one by one as they are hit.
bool object_may_pass(const btBroadphaseProxy* proxy, const Filter& f) {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* owner = static_cast<const ObjectOwner*>(o->getUserPointer());
    if (!owner) return false;
    if (owner->collider) return accept(owner->collider, f);
    return owner->body != f.ignore;
}

struct Found {
    RaycastHit hit;
    std::uint64_t id = 0;
};

RaycastHit make_hit(const ColliderState& c, const Vec3& point, const btVector3& normal,
                    float distance) {
    RaycastHit h;
    h.point = point;
    h.normal = math::normalize(to_vec(normal));
    h.distance = distance;
    h.collider = c.collider;
    h.body = c.body ? c.body->body : nullptr;
    return h;
}

// Keeps every hit (not only the closest) so that the caller can sort and de-duplicate them.
struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(const Filter& f, const Vec3& from, const Vec3& to, float length)
        : filter(f), from(from), to(to), length(length) {
        // For the shapes Bullet still tests itself (hulls, meshes, heightfields).
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return object_may_pass(proxy, filter);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        int index = child;
        if (index < 0 && r.m_localShapeInfo) index = r.m_localShapeInfo->m_triangleIndex;
        const btVector3 n =
            normal_in_world ? r.m_hitNormalLocal : object_basis * r.m_hitNormalLocal;
        report(r.m_collisionObject, index, r.m_hitFraction, n);
        return m_closestHitFraction;
    }

    void report(const btCollisionObject* object, int index, float t, const btVector3& normal) {
        const ColliderState* c = collider_at(object, index);
        if (!accept(c, filter)) return;
        if (closest_only) {
            // The first of equally near hits stays, as a pick over the whole list would keep.
            if (has_closest && !(t * length < closest.hit.distance)) return;
            closest = {make_hit(*c, from + (to - from) * t, normal, t * length), c->id};
            has_closest = true;
            return;
        }
        found.push_back({make_hit(*c, from + (to - from) * t, normal, t * length), c->id});
    }

    const Filter& filter;
    Vec3 from, to;
    float length;
    int child = -1;  // compound child under test, -1 for a whole object
    // The basis of the object Bullet tests for us, set before each such test (ray_shape): the
    // only one that reports normals in the object's axes.
    btMatrix3x3 object_basis;
    std::vector<Found> found;
    // Wheels only need the nearest hit: kept here without building the list.
    bool closest_only = false;
    bool has_closest = false;
    Found closest;
};

// Objects whose bounding boxes the ray crosses.
struct ProxyCollector : btBroadphaseRayCallback {
    ProxyCollector(const btVector3& from, const btVector3& to,
                   std::vector<const btBroadphaseProxy*>& proxies)
        : proxies(proxies) {
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        proxies.push_back(proxy);
        return true;
    }
    std::vector<const btBroadphaseProxy*>& proxies;
};

// The proxies a ray crosses, kept between queries so that a ray allocates nothing once warm.
// Queries do not nest.
std::vector<const btBroadphaseProxy*> ray_proxies;

// Exact ray tests of the primitive shapes, in the shape's own frame, from a to b. Each returns
// the entry fraction and normal; a segment that starts inside the shape misses it.
bool ray_box(const btVector3& half, const btVector3& a, const btVector3& b, btScalar& t,
             btVector3& n) {
    const btVector3 d = b - a;
    btScalar lo = 0, hi = 1;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (a[i] < -half[i] || a[i] > half[i]) return false;
            continue;
        }
        btScalar t1 = (-half[i] - a[i]) / d[i];
        btScalar t2 = (half[i] - a[i]) / d[i];
        const btScalar s = d[i] > 0 ? -1 : 1;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > lo) {
            lo = t1;
            axis = i;
            side = s;
        }
        hi = std::min(hi, t2);
        if (lo > hi) return false;
    }
    if (axis < 0) return false;  // starts inside
    t = lo;
    n = btVector3(0, 0, 0);
    n[axis] = side;
    return true;
}

bool ray_sphere(btScalar r, const btVector3& center, const btVector3& a, const btVector3& b,
                btScalar& t, btVector3& n) {
    const btVector3 d = b - a;
    const btVector3 m = a - center;
    const btScalar c = m.dot(m) - r * r;
    if (c <= 0) return false;  // starts inside
    const btScalar qa = d.dot(d);
    const btScalar qb = m.dot(d);
    const btScalar disc = qb * qb - qa * c;
    if (qa <= 0 || disc < 0) return false;
    const btScalar hit = (-qb - std::sqrt(disc)) / qa;
    if (hit < 0 || hit > 1) return false;
    t = hit;
    n = (m + d * hit).normalized();
    return true;
}

bool ray_capsule(btScalar r, btScalar half_height, int up, const btVector3& a, const btVector3& b,
                 btScalar& t, btVector3& n) {
    btVector3 axis(0, 0, 0);
    axis[up] = 1;
    auto distance_to_axis = [&](const btVector3& p) {
        const btScalar along = std::clamp(p[up], -half_height, half_height);
        return (p - axis * along).length();
    };
    if (distance_to_axis(a) <= r) return false;  // starts inside
    bool any = false;
    btScalar best = 2;
    // The side: a cylinder about the axis, between the caps.
    const btVector3 d = b - a;
    const btVector3 d_flat = d - axis * d[up];
    const btVector3 a_flat = a - axis * a[up];
    const btScalar qa = d_flat.dot(d_flat);
    if (qa > 1e-12f) {
        const btScalar qb = a_flat.dot(d_flat);
        const btScalar qc = a_flat.dot(a_flat) - r * r;
        const btScalar disc = qb * qb - qa * qc;
        if (disc >= 0) {
            const btScalar hit = (-qb - std::sqrt(disc)) / qa;
            const btScalar h = a[up] + d[up] * hit;
            if (hit >= 0 && hit <= 1 && std::abs(h) <= half_height) {
                best = hit;
                n = (a_flat + d_flat * hit).normalized();
                any = true;
            }
        }
    }
    for (btScalar end : {-half_height, half_height}) {
        btScalar hit = 0;
        btVector3 normal;
        if (ray_sphere(r, axis * end, a, b, hit, normal) && hit < best) {
            best = hit;
            n = normal;
            any = true;
        }
    }
    if (any) t = best;
    return any;
}

// Tests one shape at a world transform; primitives exactly, the rest through Bullet.
void ray_shape(RayCollector& c, const btCollisionObject* object, const btCollisionShape* shape,
               const btTransform& at) {
    const btVector3 from = to_bt(c.from), to = to_bt(c.to);
    const btVector3 a = at.invXform(from), b = at.invXform(to);
    btScalar t = 0;
    btVector3 n;
    bool hit = false;
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            hit = ray_box(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), a, b,
                          t, n);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            hit = ray_sphere(static_cast<const btSphereShape*>(shape)->getRadius(),
                             btVector3(0, 0, 0), a, b, t, n);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            hit = ray_capsule(capsule->getRadius(), capsule->getHalfHeight(), capsule->getUpAxis(),
                              a, b, t, n);
            break;
        }
        default: {
            c.object_basis = at.getBasis();
            const btTransform from_t(btQuaternion::getIdentity(), from);
            const btTransform to_t(btQuaternion::getIdentity(), to);
            btCollisionWorld::rayTestSingle(from_t, to_t, const_cast<btCollisionObject*>(object),
                                            shape, at, c);
            return;
        }
    }
    if (hit) c.report(object, c.child, t, at.getBasis() * n);
}

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const Filter& f, float length) : filter(f), length(length) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return object_may_pass(proxy, filter);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                             bool normal_in_world) override {
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderState* c = collider_at(r.m_hitCollisionObject, index);
        if (!accept(c, filter)) return m_closestHitFraction;
        const btVector3 n =
            normal_in_world
                ? r.m_hitNormalLocal
                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        found.push_back(
            {make_hit(*c, to_vec(r.m_hitPointLocal), n, r.m_hitFraction * length), c->id});
        return m_closestHitFraction;
    }

    const Filter& filter;
    float length;
    std::vector<Found> found;
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const Filter& f, const btCollisionObject* probe) : filter(f), probe(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return object_may_pass(proxy, filter);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        if (cp.getDistance() > 0) return 0;
        const bool first_is_probe = w0->getCollisionObject() == probe;
        const btCollisionObject* other =
            first_is_probe ? w1->getCollisionObject() : w0->getCollisionObject();
        const ColliderState* c = collider_at(other, first_is_probe ? index1 : index0);
        if (accept(c, filter)) found.push_back(c);
        return 0;
    }

    const Filter& filter;
    const btCollisionObject* probe;
    std::vector<const ColliderState*> found;
};

// Nearest first; one hit per collider (a mesh may report several triangles).
std::vector<RaycastHit> nearest_per_collider(std::vector<Found> found) {
    std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
        if (x.hit.distance != y.hit.distance) return x.hit.distance < y.hit.distance;
        return x.id < y.id;
    });
    std::vector<RaycastHit> out;
    std::vector<std::uint64_t> seen;
    for (const Found& f : found) {
        if (std::find(seen.begin(), seen.end(), f.id) != seen.end()) continue;
        seen.push_back(f.id);
        out.push_back(f.hit);
    }
    return out;
}

// Tests the ray of `collector` against one object whose box it crosses.
void test_proxy(RayCollector& collector, const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const btCollisionShape* shape = object->getCollisionShape();
    const btTransform& at = object->getWorldTransform();
    if (!shape->isCompound()) {
        collector.child = -1;
        ray_shape(collector, object, shape, at);
        return;
    }
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        collector.child = i;
        ray_shape(collector, object, compound->getChildShape(i),
                  at * compound->getChildTransform(i));
    }
}

// Tests the ray of `collector` against the objects in `ray_proxies` its filter lets through, in
// their order.
void test_proxies(RayCollector& collector) {
    for (const btBroadphaseProxy* proxy : ray_proxies)
        if (collector.needsCollision(const_cast<btBroadphaseProxy*>(proxy)))
            test_proxy(collector, proxy);
}

// Runs the ray through `collector` (built for this ray by the caller) over what it crosses.
void cast_ray_into(btCollisionWorld& world, RayCollector& collector) {
    ray_proxies.clear();
    ProxyCollector proxies(to_bt(collector.from), to_bt(collector.to), ray_proxies);
    world.getBroadphase()->rayTest(to_bt(collector.from), to_bt(collector.to), proxies);
    test_proxies(collector);
}

// The same ray over leaves gathered beforehand from both broadphase trees in their traversal
// order, through the same filter as the ray's (so not asked again). Each leaf gets the very box
// test the tree walk gives it; a leaf that passes it has ancestors that pass it too (their boxes
// hold its box), so the walk would have reached it, and the objects are tested in the order the
// walk finds them, each as soon as its box passes.
void cast_ray_over(const std::vector<const btDbvtNode*>& leaves, RayCollector& collector) {
    const btVector3 from = to_bt(collector.from);
    ProxyCollector box_test(from, to_bt(collector.to), ray_proxies);
    for (const btDbvtNode* leaf : leaves) {
        const btVector3 bounds[2] = {leaf->volume.Mins(), leaf->volume.Maxs()};
        btScalar tmin = 1;
        if (btRayAabb2(from, box_test.m_rayDirectionInverse, box_test.m_signs, bounds, tmin, 0,
                       box_test.m_lambda_max))
            test_proxy(collector, static_cast<const btBroadphaseProxy*>(leaf->data));
    }
}

// Collects the leaves whose boxes touch a box, as btDbvt's own walks order them, leaving out
// the objects `filter` turns away whatever ray meets them.
struct LeafCollector : btDbvt::ICollide {
    LeafCollector(std::vector<const btDbvtNode*>& leaves, const Filter& filter)
        : leaves(leaves), filter(filter) {}
    void Process(const btDbvtNode* leaf) override {
        if (object_may_pass(static_cast<const btBroadphaseProxy*>(leaf->data), filter))
            leaves.push_back(leaf);
    }
    std::vector<const btDbvtNode*>& leaves;
    const Filter& filter;
};

// btDbvt::collideTV's walk of `tree` for `box`: the same box tests, the leaves in the same
// order, on a fixed stack rather than a growing array set up for every walk (a body's wheels
// walk both trees every step). False, with nothing collected, for a tree too deep for it.
bool walk_box(const btDbvt& tree, const btDbvtVolume& box, LeafCollector& out) {
    constexpr int kStack = 128;
    const btDbvtNode* stack[kStack];
    const std::size_t collected = out.leaves.size();
    int n = 0;
    if (tree.m_root) stack[n++] = tree.m_root;
    while (n > 0) {
        const btDbvtNode* node = stack[--n];
        if (!Intersect(node->volume, box)) continue;
        if (node->isleaf()) {
            out.Process(node);
            continue;
        }
        if (n + 2 > kStack) {
            out.leaves.resize(collected);
            return false;
        }
        stack[n++] = node->childs[0];
        stack[n++] = node->childs[1];
    }
    return true;
}

// The filter of the rays of the wheels of `body`, whose node is on `layer`.
Filter wheel_filter(const std::uint32_t* layer_rows, const BodyState* body, int layer) {
    return Filter{static_cast<int>(layer_rows[layer & 31]), false, body};
}

bool inside(const Vec3& p, const Vec3& lo, const Vec3& hi) {
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

std::vector<Found> cast_ray(btCollisionWorld& world, const Vec3& origin, const Vec3& direction,
                            float max_distance, const Filter& f) {
    const Vec3 dir = math::normalize(direction);
    const float length = std::min(max_distance, kMaxQueryDistance);
    if (dir == Vec3(0) || !(length > 0)) return {};
    RayCollector collector(f, origin, origin + dir * length, length);
    cast_ray_into(world, collector);
    return std::move(collector.found);
}

}  // namespace

std::vector<RaycastHit> PhysicsWorld::raycast_all(const Vec3& origin, const Vec3& direction,
                                                  float max_distance, int layer_mask, bool triggers,
                                                  const RigidBody* ignore) {
    sync(false);
    const Filter f{layer_mask, triggers, ignore ? ignore->state_ : nullptr};
    return nearest_per_collider(cast_ray(impl_->world, origin, direction, max_distance, f));
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                           int layer_mask, bool triggers, RaycastHit& hit,
                           const RigidBody* ignore) {
    sync(false);
    const Filter f{layer_mask, triggers, ignore ? ignore->state_ : nullptr};
    const auto found = cast_ray(impl_->world, origin, direction, max_distance, f);
    const Found* best = nullptr;
    for (const Found& x : found)
        if (!best || x.hit.distance < best->hit.distance ||
            (x.hit.distance == best->hit.distance && x.id < best->id))
            best = &x;
    if (!best) return false;
    hit = best->hit;
    return true;
}

bool PhysicsWorld::wheel_segment(const Vec3& origin, const Vec3& direction, float length, Vec3& to,
                                 float& cut) {
    const Vec3 dir = math::normalize(direction);
    cut = std::min(length, kMaxQueryDistance);
    if (dir == Vec3(0) || !(cut > 0)) return false;
    to = origin + dir * cut;
    return true;
}

bool PhysicsWorld::wheel_ray(const Vec3& origin, const Vec3& to, float length,
                             const RigidBody& body, int layer, RaycastHit& hit) {
    const Filter f = wheel_filter(impl_->layer_rows, body.state_, layer);
    RayCollector collector(f, origin, to, length);
    collector.closest_only = true;
    const Impl& w = *impl_;
    if (w.wheel_body == &body && w.wheel_layer == layer && inside(origin, w.wheel_lo, w.wheel_hi) &&
        inside(to, w.wheel_lo, w.wheel_hi))
        cast_ray_over(w.wheel_leaves, collector);
    else
        cast_ray_into(impl_->world, collector);
    if (!collector.has_closest) return false;
    hit = collector.closest.hit;
    return true;
}

// One walk of both broadphase trees for the box round a body's wheel rays, so that each ray
// then tests a handful of leaves. The objects those rays' filter turns away are left out here
// (the filter reads nothing the wheels change). The box is widened well past the rounding of the
// rays' box tests, so every leaf a ray's walk could reach is among them.
void PhysicsWorld::Impl::begin_wheel_rays(const RigidBody& body, int layer, const Vec3& lo,
                                          const Vec3& hi) {
    wheel_leaves.clear();
    wheel_body = &body;
    wheel_layer = layer;
    wheel_lo = lo;
    wheel_hi = hi;
    const Vec3 reach = glm::max(glm::abs(lo), glm::abs(hi));
    const float margin = 0.1f + 1e-5f * std::max(reach.x, std::max(reach.y, reach.z));
    const btDbvtVolume box =
        btDbvtVolume::FromMM(to_bt(lo - Vec3(margin)), to_bt(hi + Vec3(margin)));
    const Filter filter = wheel_filter(layer_rows, body.state_, layer);
    LeafCollector leaves(wheel_leaves, filter);
    // The dynamic tree first, then the static one, as a ray's walk takes them.
    for (const btDbvt& tree : broadphase.m_sets)
        if (!walk_box(tree, box, leaves)) tree.collideTV(tree.m_root, box, leaves);
}

void PhysicsWorld::Impl::end_wheel_rays() {
    wheel_body = nullptr;
    wheel_leaves.clear();
}

std::vector<RaycastHit> PhysicsWorld::sphere_cast_all(const Vec3& origin, float radius,
                                                      const Vec3& direction, float max_distance,
                                                      int layer_mask, bool triggers) {
    const Vec3 dir = math::normalize(direction);
    const float length = std::min(max_distance, kMaxQueryDistance);
    if (dir == Vec3(0) || !(length > 0) || !(radius > 0)) return {};
    // Colliders the sphere already overlaps at its start are left out.
    const std::vector<Collider*> inside = overlap_sphere(origin, radius, layer_mask, triggers);
    const Filter f{layer_mask, triggers, nullptr};
    btSphereShape sphere(radius);
    SweepCollector collector(f, length);
    btTransform from = btTransform::getIdentity();
    btTransform to = btTransform::getIdentity();
    from.setOrigin(to_bt(origin));
    to.setOrigin(to_bt(origin + dir * length));
    impl_->world.convexSweepTest(&sphere, from, to, collector, 0);
    std::erase_if(collector.found, [&](const Found& x) {
        return std::find(inside.begin(), inside.end(), x.hit.collider) != inside.end();
    });
    return nearest_per_collider(std::move(collector.found));
}

std::vector<Collider*> PhysicsWorld::overlap_sphere(const Vec3& center, float radius,
                                                    int layer_mask, bool triggers) {
    sync(false);
    if (!(radius > 0)) return {};
    const Filter f{layer_mask, triggers, nullptr};
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    btTransform at = btTransform::getIdentity();
    at.setOrigin(to_bt(center));
    probe.setWorldTransform(at);
    OverlapCollector collector(f, &probe);
    impl_->world.contactTest(&probe, collector);
    std::sort(collector.found.begin(), collector.found.end(),
              [](const ColliderState* x, const ColliderState* y) { return x->id < y->id; });
    collector.found.erase(std::unique(collector.found.begin(), collector.found.end()),
                          collector.found.end());
    std::vector<Collider*> out;
    for (const ColliderState* c : collector.found) out.push_back(c->collider);
    return out;
}

// ---- physics:: ------------------------------------------------------------------------------

Node* RaycastHit::node() const { return collider ? &collider->node() : nullptr; }

namespace physics {
namespace {

// The running engine's physics world; with none, an error line and the call's empty answer.
PhysicsWorld* world_for(std::string_view call) {
    return Engine::subsystem_for<PhysicsWorld>(call, "physics world");
}

bool hits_triggers(const PhysicsWorld& w, QueryTriggers t) {
    if (t == QueryTriggers::UseGlobal) return w.queries_hit_triggers();
    return t == QueryTriggers::Collide;
}

}  // namespace

bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float max_distance,
             int layer_mask, QueryTriggers triggers) {
    PhysicsWorld* w = world_for("physics::raycast");
    if (!w) return false;
    return w->raycast(origin, direction, max_distance, layer_mask, hits_triggers(*w, triggers),
                      hit);
}

bool raycast(const Vec3& origin, const Vec3& direction, float max_distance, int layer_mask,
             QueryTriggers triggers) {
    RaycastHit hit;
    return raycast(origin, direction, hit, max_distance, layer_mask, triggers);
}

std::vector<RaycastHit> raycast_all(const Vec3& origin, const Vec3& direction, float max_distance,
                                    int layer_mask, QueryTriggers triggers) {
    PhysicsWorld* w = world_for("physics::raycast_all");
    if (!w) return {};
    return w->raycast_all(origin, direction, max_distance, layer_mask, hits_triggers(*w, triggers));
}

bool linecast(const Vec3& from, const Vec3& to, RaycastHit& hit, int layer_mask,
              QueryTriggers triggers) {
    const float length = math::distance(from, to);
    if (!(length > 0)) return false;
    return raycast(from, to - from, hit, length, layer_mask, triggers);
}

bool linecast(const Vec3& from, const Vec3& to, int layer_mask, QueryTriggers triggers) {
    RaycastHit hit;
    return linecast(from, to, hit, layer_mask, triggers);
}

bool sphere_cast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                 float max_distance, int layer_mask, QueryTriggers triggers) {
    const auto hits =
        sphere_cast_all(origin, radius, direction, max_distance, layer_mask, triggers);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> sphere_cast_all(const Vec3& origin, float radius, const Vec3& direction,
                                        float max_distance, int layer_mask,
                                        QueryTriggers triggers) {
    PhysicsWorld* w = world_for("physics::sphere_cast_all");
    if (!w) return {};
    return w->sphere_cast_all(origin, radius, direction, max_distance, layer_mask,
                              hits_triggers(*w, triggers));
}

std::vector<Collider*> overlap_sphere(const Vec3& center, float radius, int layer_mask,
                                      QueryTriggers triggers) {
    PhysicsWorld* w = world_for("physics::overlap_sphere");
    if (!w) return {};
    return w->overlap_sphere(center, radius, layer_mask, hits_triggers(*w, triggers));
}

void set_layer_collision(int a, int b, bool collide) {
    if (PhysicsWorld* w = world_for("physics::set_layer_collision"))
        w->set_layer_collision(a, b, collide);
}

bool layers_collide(int a, int b) {
    PhysicsWorld* w = world_for("physics::layers_collide");
    return w ? w->layers_collide(a, b) : (a >= 0 && a < 32 && b >= 0 && b < 32);
}

Vec3 gravity() {
    PhysicsWorld* w = world_for("physics::gravity");
    return w ? w->gravity() : Vec3(0, -9.81f, 0);
}

void set_gravity(const Vec3& g) {
    if (PhysicsWorld* w = world_for("physics::set_gravity")) w->set_gravity(g);
}

bool queries_hit_triggers() {
    PhysicsWorld* w = world_for("physics::queries_hit_triggers");
    return w ? w->queries_hit_triggers() : true;
}

void set_queries_hit_triggers(bool hit) {
    if (PhysicsWorld* w = world_for("physics::set_queries_hit_triggers"))
        w->set_queries_hit_triggers(hit);
}

}  // namespace physics
}  // namespace engine
