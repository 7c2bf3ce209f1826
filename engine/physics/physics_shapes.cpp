// Collider shapes: building Bullet shapes from the components' descriptions, placing colliders
// that stand alone (static ones and triggers), and attaching colliders to bodies.

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/physics/bullet_state.h"
#include "engine/physics/terrain_data.h"
#include "engine/render/mesh.h"

namespace engine {

using namespace physics_detail;

namespace {

constexpr float kMinExtent = 1e-3f;
// Convex hulls keep their collision margin outside the points; a thin one keeps rays close to
// the mesh.
constexpr float kHullMargin = 0.01f;

std::uint64_t source_version(const ColliderShape& d) {
    if (d.mesh) return d.mesh->version();
    if (d.terrain) return d.terrain->version();
    return 0;
}

float max_of(const Vec3& v) { return std::max(v.x, std::max(v.y, v.z)); }

// A box, sphere or capsule changes only through its collider's setters, which mark it dirty; a
// mesh or terrain can be edited in place (its version tells), and a terrain collider may take
// its node's terrain, so those descriptions are read again at every full sync.
bool may_change_unseen(ColliderShape::Kind kind) {
    return kind != ColliderShape::Kind::Box && kind != ColliderShape::Kind::Sphere &&
           kind != ColliderShape::Kind::Capsule;
}

std::unique_ptr<btCollisionShape> make_capsule(const ColliderShape& d, const Vec3& s) {
    const int axis = std::clamp(d.direction, 0, 2);
    const float across =
        axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
    const float r = std::max(d.radius * across, kMinExtent);
    const float cylinder = std::max(d.height * s[axis] - 2 * r, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

std::unique_ptr<btCollisionShape> make_hull(const Mesh& mesh, const Vec3& s) {
    if (mesh.vertices().size() < 4) return nullptr;
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vec3& v : mesh.vertices()) hull->addPoint(to_bt(v * s), false);
    hull->recalcLocalAabb();
    hull->setMargin(kHullMargin);
    return hull;
}

}  // namespace

bool PhysicsWorld::Impl::shape_out_of_date(const ColliderState& c, bool full) const {
    if (c.shape_dirty) return true;
    const bool on_body = c.body && !c.trigger;
    if (c.kind == ColliderShape::Kind::TriangleMesh && on_body != c.built_on_body) return true;
    if (!full) return false;
    if (may_change_unseen(c.kind)) {
        const ColliderShape d = c.collider->shape();
        if (d.kind != c.kind || source_version(d) != c.built_version) return true;
    }
    const Vec3 s = glm::abs(c.collider->node().transform().lossy_scale());
    return math::sqr_magnitude(s - c.built_scale) > 1e-12f;
}

// Builds the collider's own shape. Meshes and heightfields copy their data: Bullet reads it in
// place, and the game may change the source at any time.
void PhysicsWorld::Impl::build_shape(ColliderState& c) {
    const ColliderShape d = c.collider->shape();
    const Vec3 s = glm::abs(c.collider->node().transform().lossy_scale());
    c.shape.reset();
    c.parts.clear();
    c.triangles.reset();
    c.heights.clear();
    c.kind = d.kind;
    c.built_scale = s;
    c.built_version = source_version(d);
    c.shape_dirty = false;
    c.world_aligned = false;
    c.built_on_body = c.body && !c.collider->is_trigger();
    c.shape_offset = d.center * s;
    switch (d.kind) {
        case ColliderShape::Kind::None: break;
        case ColliderShape::Kind::Box:
            c.shape = std::make_unique<btBoxShape>(
                to_bt(glm::max(glm::abs(d.size * s) * 0.5f, Vec3(kMinExtent))));
            break;
        case ColliderShape::Kind::Sphere:
            c.shape = std::make_unique<btSphereShape>(std::max(d.radius * max_of(s), kMinExtent));
            break;
        case ColliderShape::Kind::Capsule: c.shape = make_capsule(d, s); break;
        case ColliderShape::Kind::ConvexMesh:
            c.shape_offset = Vec3(0);
            if (d.mesh) c.shape = make_hull(*d.mesh, s);
            break;
        case ColliderShape::Kind::TriangleMesh:
            c.shape_offset = Vec3(0);
            if (!d.mesh) break;
            if (c.built_on_body) {
                log::warning(cat("collider on \"", c.collider->node().name(),
                                 "\": a triangle mesh cannot move; using its convex hull"));
                c.shape = make_hull(*d.mesh, s);
                break;
            }
            build_triangle_mesh(c, *d.mesh, s);
            break;
        case ColliderShape::Kind::Terrain:
            if (d.terrain) build_heightfield(c, *d.terrain);
            break;
    }
}

void PhysicsWorld::Impl::build_triangle_mesh(ColliderState& c, const Mesh& mesh, const Vec3& s) {
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    if (t.size() < 3) return;
    c.triangles = std::make_unique<btTriangleMesh>(true, false);
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
        c.triangles->addTriangle(to_bt(v[t[i]] * s), to_bt(v[t[i + 1]] * s), to_bt(v[t[i + 2]] * s),
                                 false);
    c.shape = std::make_unique<btBvhTriangleMeshShape>(c.triangles.get(), true, true);
}

namespace {

// How far the walls round a terrain reach below its lowest point.
constexpr float kSkirtDepth = 2.0f;

// A heightfield is a surface with no sides: a body that comes at a terrain from beside a border
// standing above the ground round it would pass under the surface and be lost inside the hill.
// Walls hung from every border sample down below the lowest point close the sides. Triangles
// in the grid corner's frame.
std::unique_ptr<btTriangleMesh> skirt(const std::vector<float>& h, int sx, int sz, float dx,
                                      float dz, float base) {
    auto mesh = std::make_unique<btTriangleMesh>(true, false);
    auto at = [&](int x, int z) {
        return btVector3(static_cast<float>(x) * dx,
                         h[static_cast<std::size_t>(z) * static_cast<std::size_t>(sx) +
                           static_cast<std::size_t>(x)],
                         static_cast<float>(z) * dz);
    };
    auto wall = [&](int x0, int z0, int x1, int z1) {
        const btVector3 a = at(x0, z0), b = at(x1, z1);
        const btVector3 a0(a.x(), base, a.z()), b0(b.x(), base, b.z());
        mesh->addTriangle(a, b, b0, false);
        mesh->addTriangle(a, b0, a0, false);
    };
    for (int x = 0; x + 1 < sx; ++x) {
        wall(x, 0, x + 1, 0);
        wall(x, sz - 1, x + 1, sz - 1);
    }
    for (int z = 0; z + 1 < sz; ++z) {
        wall(0, z, 0, z + 1);
        wall(sx - 1, z, sx - 1, z + 1);
    }
    return mesh;
}

}  // namespace

// Bullet centres a heightfield on its bounding box; the shape's offset puts the grid's corner at
// the node. A terrain standing alone gets walls round its borders (above); on a moving body it
// is the bare surface, which a body cannot carry concave walls with.
void PhysicsWorld::Impl::build_heightfield(ColliderState& c, const TerrainData& data) {
    const int sx = data.samples_x();
    const int sz = data.samples_z();
    if (sx < 2 || sz < 2) return;
    const Vec3 size = data.size();
    c.heights.resize(static_cast<std::size_t>(sx) * static_cast<std::size_t>(sz));
    for (std::size_t i = 0; i < c.heights.size(); ++i) c.heights[i] = data.heights()[i] * size.y;
    const auto [lo, hi] = std::minmax_element(c.heights.begin(), c.heights.end());
    const float min_h = *lo;
    const float max_h = std::max(*hi, min_h + kMinExtent);
    // Flipped quad edges split each cell from (x, z) to (x + 1, z + 1), as TerrainData does.
    auto field = std::make_unique<btHeightfieldTerrainShape>(sx, sz, c.heights.data(), min_h, max_h,
                                                             1, true);
    const float dx = size.x / static_cast<float>(sx - 1), dz = size.z / static_cast<float>(sz - 1);
    field->setLocalScaling(btVector3(dx, 1, dz));
    const Vec3 centre(size.x * 0.5f, (min_h + max_h) * 0.5f, size.z * 0.5f);
    c.world_aligned = true;
    if (c.built_on_body) {
        c.shape = std::move(field);
        c.shape_offset = centre;
        return;
    }
    c.triangles = skirt(c.heights, sx, sz, dx, dz, min_h - kSkirtDepth);
    auto walls = std::make_unique<btBvhTriangleMeshShape>(c.triangles.get(), true, true);
    auto compound = std::make_unique<btCompoundShape>(false, 2);
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), to_bt(centre)), field.get());
    compound->addChildShape(btTransform::getIdentity(), walls.get());
    c.parts.push_back(std::move(field));
    c.parts.push_back(std::move(walls));
    c.shape = std::move(compound);
    c.shape_offset = Vec3(0);
}

btTransform PhysicsWorld::Impl::shape_world_pose(const ColliderState& c) const {
    const Transform& t = c.collider->node().transform();
    const Quat q = c.world_aligned ? Quat(1, 0, 0, 0) : t.rotation();
    return to_bt(t.position() + q * c.shape_offset, q);
}

btTransform PhysicsWorld::Impl::shape_pose_in_body(const ColliderState& c,
                                                   const BodyState& b) const {
    const Transform& bt = b.body->node().transform();
    const btTransform body(to_bt(bt.rotation()), to_bt(bt.position()));
    return body.inverseTimes(shape_world_pose(c));
}

void PhysicsWorld::Impl::attach(ColliderState& c, BodyState* b) {
    c.trigger = c.collider->is_trigger();
    c.body = b;
    if (shape_out_of_date(c, false)) build_shape(c);
    if (b && !c.trigger) {
        b->children.push_back(&c);
        b->shape_dirty = true;
        return;
    }
    if (b) b->triggers.push_back(&c);
    place_alone(c);
}

void PhysicsWorld::Impl::detach(ColliderState& c) {
    if (c.object) {
        world.removeCollisionObject(c.object.get());
        c.object.reset();
    }
    if (c.body) {
        BodyState& b = *c.body;
        if (c.trigger) {
            std::erase(b.triggers, &c);
        } else {
            std::erase(b.children, &c);
            // The compound must not keep a shape this collider may free before the rebuild.
            if (c.shape && b.compound) b.compound->removeChildShape(c.shape.get());
            for (ColliderState* other : b.children) other->child_index = -1;
            b.shape_dirty = true;
        }
    }
    c.body = nullptr;
    c.child_index = -1;
}

// A collider with its own collision object: static, or a trigger (riding on a body or not).
void PhysicsWorld::Impl::place_alone(ColliderState& c) {
    if (c.object) {
        world.removeCollisionObject(c.object.get());
        c.object.reset();
    }
    if (!c.shape) return;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c.shape.get());
    object->setUserPointer(&c.owner);
    object->setFriction(0.6f);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    int group = btBroadphaseProxy::StaticFilter;
    int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    if (c.body) {
        // Riding on a body: moved by hand after every step, and checked against everything.
        c.pose = shape_pose_in_body(c, *c.body);
        const Transform& t = c.body->body->node().transform();
        object->setWorldTransform(to_bt(t.position(), t.rotation()) * c.pose);
        object->forceActivationState(DISABLE_DEACTIVATION);
        group = btBroadphaseProxy::DefaultFilter;
        mask = btBroadphaseProxy::AllFilter;
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        object->setWorldTransform(shape_world_pose(c));
        const Transform& t = c.collider->node().transform();
        c.node_position = t.position();
        c.node_rotation = t.rotation();
    }
    object->setCollisionFlags(flags);
    world.addCollisionObject(object.get(), group, mask);
    world.updateSingleAabb(object.get());
    c.object = std::move(object);
}

void PhysicsWorld::Impl::move_static_if_moved(ColliderState& c) {
    if (!c.object) return;
    const Transform& t = c.collider->node().transform();
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    if (p == c.node_position && q == c.node_rotation) return;
    c.node_position = p;
    c.node_rotation = q;
    c.object->setWorldTransform(shape_world_pose(c));
    world.updateSingleAabb(c.object.get());
}

}  // namespace engine
