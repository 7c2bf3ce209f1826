// Navigation mesh built with Recast (voxelise the triangles, keep what an agent can stand on,
// erode by its radius, trace regions into polygons) into a single Detour tile, and queried with
// Detour. Recast and Detour types stay in this file.

#include "engine/nav/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/terrain_data.h"
#include "engine/render/mesh.h"

namespace engine {

namespace {

// Turns colliders into world-space triangles, the triangles into a walkable polygon mesh, and
// answers nearest-point and path queries on it. NavMesh::gather() fills a NavGeometry, and the
// static build() passes that through make_config(), rasterise() and trace_polygons(), each stage
// reading what the one before left, then hands the polygons to Detour. Triangle winding carries
// meaning throughout, because only faces whose normal points up can become ground. A failed build
// returns null, so a NavMesh handed out by build() has a mesh, a query and a filter ready.
constexpr int kMaxPolys = 512;
// Size of the search node pool; a search that runs out of nodes ends in a partial path.
constexpr int kMaxNodes = 4096;
// Set on polygons in build() and required by the query filter; a polygon without it is invisible
// to queries.
constexpr unsigned short kWalkFlag = 1;

// Recast's working data, freed together.
struct RecastBuild {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polys = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    // A build that stops halfway leaves the later pointers null, which the Recast free functions
    // accept.
    ~RecastBuild() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

// Adds a triangle turned so that its normal points outwards from `inside`.
void add_outward(NavGeometry& g, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& inside) {
    // Recast judges slope from the winding, so a wrongly turned top face would count as a ceiling.
    // For the top of an upright box, corners 2, 3, 7 give a normal pointing down while the face
    // lies above the center; the dot product is negative and the triangle goes in as 2, 7, 3.
    const Vec3 n = math::cross(b - a, c - a);
    if (math::dot(n, (a + b + c) / 3.0f - inside) < 0) {
        g.add_triangle(a, c, b);
    } else {
        g.add_triangle(a, b, c);
    }
}

void add_box(NavGeometry& g, const Vec3 corners[8]) {
    // The mean of the corners lies inside the box under rotation, skew or mirroring, so the faces
    // table needs no consistent winding.
    Vec3 center(0);
    for (int i = 0; i < 8; ++i) center += corners[i] / 8.0f;
    // Corner i has x from bit 0, y from bit 1, z from bit 2.
    static const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                    {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    // Each quad is split along the diagonal from its first to its third corner.
    for (const auto& f : faces) {
        add_outward(g, corners[f[0]], corners[f[1]], corners[f[2]], center);
        add_outward(g, corners[f[0]], corners[f[2]], corners[f[3]], center);
    }
}

void add_box(NavGeometry& g, const Mat4& m, const Vec3& center, const Vec3& size) {
    Vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        // Bits pick the half: i = 5 (binary 101) gives (0.5, -0.5, 0.5), so a size of (2, 4, 6)
        // around a zero center puts that corner at (1, -2, 3) before the transform.
        const Vec3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        corners[i] = Vec3(m * Vec4(center + sign * size, 1));
    }
    add_box(g, corners);
}

void add_mesh(NavGeometry& g, const Mat4& m, const Mesh& mesh) {
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    // Stops before an incomplete last triple: with 7 indices, i takes 0 and 3 and the seventh
    // index is ignored.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vec3 a(m * Vec4(v[t[i]], 1)), b(m * Vec4(v[t[i + 1]], 1)),
            c(m * Vec4(v[t[i + 2]], 1));
        // Meshes count from both sides: the side facing up is the one to stand on.
        if (math::cross(b - a, c - a).y < 0) {
            g.add_triangle(a, c, b);
        } else {
            g.add_triangle(a, b, c);
        }
    }
}

void add_terrain(NavGeometry& g, const Vec3& origin, const TerrainData& d, const Bounds* area) {
    const int sx = d.samples_x(), sz = d.samples_z();
    // A cell needs two samples each way; this also keeps the divisions below from dividing by
    // zero.
    if (sx < 2 || sz < 2) return;
    // n samples span n - 1 cells: 3 samples over a size of 10 are 5 apart.
    const float dx = d.size().x / static_cast<float>(sx - 1);
    const float dz = d.size().z / static_cast<float>(sz - 1);
    auto at = [&](int x, int z) {
        return origin +
               Vec3(static_cast<float>(x) * dx, d.sample(x, z), static_cast<float>(z) * dz);
    };
    for (int z = 0; z + 1 < sz; ++z) {
        for (int x = 0; x + 1 < sx; ++x) {
            const Vec3 p00 = at(x, z), p11 = at(x + 1, z + 1);
            if (area) {
                // Stretched far up and down so that in practice only x and z decide; the two
                // corners used here say nothing about the heights of the other two.
                const Bounds cell = Bounds::from_min_max(glm::min(p00, p11) - Vec3(0, 1e4f, 0),
                                                         glm::max(p00, p11) + Vec3(0, 1e4f, 0));
                if (!cell.intersects(*area)) continue;
            }
            // The collider's split: along the diagonal from (x, z) to (x + 1, z + 1).
            g.add_triangle(p00, at(x, z + 1), p11);
            // Both halves are wound so that their normals point up, which is why they skip the
            // turning that boxes and meshes get.
            g.add_triangle(p00, p11, at(x + 1, z));
        }
    }
}

// Appends one collider in world space. Only terrain uses area here, to drop single cells; gather()
// has already tested the other kinds as a whole.
void add_collider(NavGeometry& g, const Collider& c, const Bounds* area) {
    const ColliderShape s = c.shape();
    const Transform& t = c.node().transform();
    const Mat4& m = t.local_to_world();
    switch (s.kind) {
        case ColliderShape::Kind::None: break;
        case ColliderShape::Kind::Box: add_box(g, m, s.center, s.size); break;
        case ColliderShape::Kind::Sphere:
        case ColliderShape::Kind::Capsule: {
            // Round shapes are approximated by their bounding box, hence the identity matrix: the
            // bounds need no further transform. The box is wider than the shape towards its
            // corners and has a flat top.
            const Bounds b = c.bounds();
            add_box(g, Mat4(1), b.center, b.size());
            break;
        }
        case ColliderShape::Kind::ConvexMesh:
        case ColliderShape::Kind::TriangleMesh:
            if (s.mesh) add_mesh(g, m, *s.mesh);
            break;
        case ColliderShape::Kind::Terrain:
            // Terrain takes only the node's position; its rotation and scale play no part.
            if (s.terrain) add_terrain(g, t.position(), *s.terrain, area);
            break;
    }
}

}  // namespace

void NavGeometry::add_triangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    // Read before the pushes, so the second triangle gets indices 3, 4, 5. Vertices are not shared
    // between triangles, which voxelising does not need.
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
}

struct NavMesh::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    int polygons = 0;
    ~Impl() {
        // The query goes first because it points into the mesh. The mesh then frees its tile data,
        // which it owns since build().
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
// Defaulted here, where Impl is complete; destroying impl_ needs its full definition.
NavMesh::~NavMesh() = default;

NavGeometry NavMesh::gather(const World& world, const Bounds* area, std::uint32_t layers) {
    NavGeometry g;
    for (const Collider* c : world.find_all<Collider>()) {
        // Colliders attached to a body are left out along with triggers and disabled ones, so the
        // mesh covers only what stands on its own.
        if (!c->is_active_and_enabled() || c->is_trigger() || c->attached_body()) continue;
        // layers is a bit mask: layer 3 is tested against 8.
        if (!(layers & (1u << c->node().layer()))) continue;
        // Terrain passes regardless, as add_terrain() culls it cell by cell. Any other collider
        // that touches the area is added whole, including parts that stick out of it.
        if (area && c->shape().kind != ColliderShape::Kind::Terrain &&
            !c->bounds().intersects(*area))
            continue;
        add_collider(g, *c, area);
    }
    return g;
}

namespace {

bool rasterise(rcContext& ctx, const NavGeometry& g, const rcConfig& cfg, RecastBuild& b) {
    // Reads the vertices as one packed run of floats. The geometry must not be empty, which
    // build() checks first.
    const auto* verts = &g.vertices[0].x;
    const int nv = static_cast<int>(g.vertices.size());
    const int nt = static_cast<int>(g.triangles.size() / 3);
    b.solid = rcAllocHeightfield();
    if (!b.solid || !rcCreateHeightfield(&ctx, *b.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                         cfg.cs, cfg.ch))
        return false;
    // Starts as zero, Recast's unwalkable area; the marking call sets only the triangles within
    // the slope limit.
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, g.triangles.data(), nt,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nv, g.triangles.data(), areas.data(), nt, *b.solid,
                              cfg.walkableClimb))
        return false;
    // This pass comes first because it makes spans walkable while the next two only take that
    // away; run later, it could bring back ledges already ruled out.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *b.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *b.solid);
    return true;
}

bool trace_polygons(rcContext& ctx, const rcConfig& cfg, RecastBuild& b) {
    b.compact = rcAllocCompactHeightfield();
    if (!b.compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb,
                                                 *b.solid, *b.compact))
        return false;
    // Erosion has to precede the regions: the polygons then cover where the agent's center may be,
    // so a path can follow their edges without the agent's body entering a wall.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.compact)) return false;
    if (!rcBuildDistanceField(&ctx, *b.compact)) return false;
    // Needs the distance field built just above. The border size is 0 because a single tile has no
    // neighbours to stitch to.
    if (!rcBuildRegions(&ctx, *b.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;
    b.contours = rcAllocContourSet();
    if (!b.contours ||
        !rcBuildContours(&ctx, *b.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.contours))
        return false;
    b.polys = rcAllocPolyMesh();
    if (!b.polys || !rcBuildPolyMesh(&ctx, *b.contours, cfg.maxVertsPerPoly, *b.polys))
        return false;
    b.detail = rcAllocPolyMeshDetail();
    return b.detail && rcBuildPolyMeshDetail(&ctx, *b.polys, *b.compact, cfg.detailSampleDist,
                                             cfg.detailSampleMaxError, *b.detail);
}

rcConfig make_config(const NavGeometry& g, const NavMeshSettings& s) {
    rcConfig cfg{};
    rcCalcBounds(&g.vertices[0].x, static_cast<int>(g.vertices.size()), cfg.bmin, cfg.bmax);
    const float extent = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
    // Without a given cell size the grid stays near 1024 cells along its longer side: an extent of
    // 512 gives 0.5, while 100 would give about 0.1 and is held at 0.2.
    cfg.cs = s.cell_size > 0 ? s.cell_size : std::max(0.2f, extent / 1024.0f);
    // The floor also keeps the divisions by cfg.ch below from dividing by zero.
    cfg.ch = std::max(s.cell_height, 0.01f);
    cfg.walkableSlopeAngle = s.max_slope;
    // Rounding to voxels always errs against the agent: height and radius up, climb down. With
    // both cell sizes at 0.2, a height of 1.9 becomes 10, a climb of 0.5 becomes 2 and a radius of
    // 0.5 becomes 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agent_height / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.max_climb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.max_edge_length / cfg.cs);
    cfg.maxSimplificationError = s.max_edge_error;
    // Region areas count cells: at a cell size of 0.2, 64 cells are 2.56 square units and 400 are
    // 16. Smaller isolated patches are dropped; regions under the second limit are merged into
    // neighbours where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour's own limit per polygon; a higher value would make dtCreateNavMeshData() fail.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    // Comes last because it needs the bounds and the cell size settled above.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

}  // namespace

std::shared_ptr<NavMesh> NavMesh::build(const NavGeometry& g, const NavMeshSettings& s) {
    if (g.triangles.empty()) {
        log::warning("nav mesh: no walkable colliders to build from");
        return nullptr;
    }
    const rcConfig cfg = make_config(g, s);
    rcContext ctx(false);
    RecastBuild b;
    if (!rasterise(ctx, g, cfg, b) || !trace_polygons(ctx, cfg, b) || b.polys->npolys == 0) {
        log::warning("nav mesh: nothing walkable in the geometry");
        return nullptr;
    }
    // Recast leaves the flags at zero, and a polygon with no flag in common with the filter is
    // skipped by queries.
    for (int i = 0; i < b.polys->npolys; ++i)
        b.polys->flags[i] = b.polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams p{};
    p.verts = b.polys->verts;
    p.vertCount = b.polys->nverts;
    p.polys = b.polys->polys;
    p.polyAreas = b.polys->areas;
    p.polyFlags = b.polys->flags;
    p.polyCount = b.polys->npolys;
    p.nvp = b.polys->nvp;
    p.detailMeshes = b.detail->meshes;
    p.detailVerts = b.detail->verts;
    p.detailVertsCount = b.detail->nverts;
    p.detailTris = b.detail->tris;
    p.detailTriCount = b.detail->ntris;
    // Agent sizes go to Detour in world units, unlike the voxel counts in cfg.
    p.walkableHeight = s.agent_height;
    p.walkableRadius = s.agent_radius;
    p.walkableClimb = s.max_climb;
    rcVcopy(p.bmin, b.polys->bmin);
    rcVcopy(p.bmax, b.polys->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    // Packs copies of the arrays into a new buffer, so b can be freed when this function returns.
    if (!dtCreateNavMeshData(&p, &data, &size)) {
        log::warning("nav mesh: too many polygons for one tile");
        return nullptr;
    }
    std::shared_ptr<NavMesh> out(new NavMesh());
    Impl& impl = *out->impl_;
    impl.mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh takes over data once init succeeds; on failure it still
    // belongs to this function and is freed here.
    if (!impl.mesh || dtStatusFailed(impl.mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        log::warning("nav mesh: Detour could not take the mesh");
        return nullptr;
    }
    impl.query = dtAllocNavMeshQuery();
    // On failure, out releases the mesh and the query through Impl.
    if (!impl.query || dtStatusFailed(impl.query->init(impl.mesh, kMaxNodes))) return nullptr;
    impl.filter.setIncludeFlags(kWalkFlag);
    impl.polygons = b.polys->npolys;
    // The box of the input geometry, which may be larger than the walkable part.
    out->bounds_ = Bounds::from_min_max(Vec3(cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]),
                                        Vec3(cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]));
    return out;
}

int NavMesh::polygon_count() const { return impl_->polygons; }

bool NavMesh::nearest_point(const Vec3& point, const Vec3& half_extents, Vec3& out) const {
    dtPolyRef ref = 0;
    float nearest[3];
    // Finding no polygon inside the search box still counts as success in Detour, so ref has to be
    // tested too. On failure out is left untouched.
    if (dtStatusFailed(impl_->query->findNearestPoly(&point.x, &half_extents.x, &impl_->filter,
                                                     &ref, nearest)) ||
        ref == 0)
        return false;
    out = Vec3(nearest[0], nearest[1], nearest[2]);
    return true;
}

bool NavMesh::find_path(const Vec3& from, const Vec3& to, const Vec3& half_extents,
                        std::vector<Vec3>& corners) const {
    // Cleared before any early return, so a failed search never leaves an old path behind.
    corners.clear();
    // The query's node pool is working memory shared by all searches on this mesh, so calls must
    // not overlap across threads even though the method is const.
    dtNavMeshQuery& q = *impl_->query;
    dtPolyRef start = 0, end = 0;
    float a[3], b[3];
    if (dtStatusFailed(q.findNearestPoly(&from.x, &half_extents.x, &impl_->filter, &start, a)) ||
        !start)
        return false;
    // The end may lie far off the mesh (a waypoint up in the air): look further for it.
    const Vec3 wide = half_extents * 8.0f;
    // From here on b is the goal snapped onto the mesh, not the point the caller gave.
    if (dtStatusFailed(q.findNearestPoly(&to.x, &wide.x, &impl_->filter, &end, b)) || !end)
        return false;
    dtPolyRef path[kMaxPolys];
    int count = 0;
    // Success includes partial paths, when the goal cannot be reached or the nodes run out; the
    // last polygon then differs from end.
    if (dtStatusFailed(q.findPath(start, end, a, b, &impl_->filter, path, &count, kMaxPolys)) ||
        count == 0)
        return false;
    // A partial path ends at the nearest reachable point of its last polygon.
    if (path[count - 1] != end) q.closestPointOnPoly(path[count - 1], b, b, nullptr);
    float straight[kMaxPolys * 3];
    int n = 0;
    // Pulls the polygon corridor tight into its turning points, beginning at a, the snapped start.
    if (dtStatusFailed(
            q.findStraightPath(a, b, path, count, straight, nullptr, nullptr, &n, kMaxPolys)))
        return false;
    for (int i = 0; i < n; ++i)
        corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    // True for a partial path as well; a caller that must arrive should compare the last corner
    // with its goal.
    return !corners.empty();
}

}  // namespace engine
