#pragma once
// A navigation mesh: the walkable surface of a scene as polygons, and path queries on it.
// Built from triangles in world space; gather() collects them from the static, solid colliders
// of the world (or of an area).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/mathf.h"

namespace engine {

class World;

struct NavMeshSettings {
    /// The agents the mesh is made for: how far it keeps from walls, how much headroom and step
    /// it needs, how steep it may walk.
    float agent_radius = 0.5f;
    float agent_height = 2.0f;
    float max_climb = 0.4f;
    float max_slope = 45;
    /// Voxel size across; 0 picks one from the area (0.2 m at least, at most 1024 cells a side).
    float cell_size = 0;
    float cell_height = 0.2f;
    /// Outline edges longer than this are split (0: never). Splitting makes finer polygons,
    /// but the outline of a long surface (a road) then has so many corners that cutting it
    /// into polygons takes seconds.
    float max_edge_length = 12.0f;
    /// How far the traced outline may stray from the walkable area's edge, metres.
    float max_edge_error = 1.3f;
};

/// Triangles in world space.
struct NavGeometry {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    void add_triangle(const Vec3& a, const Vec3& b, const Vec3& c);
};

class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Builds a mesh; null (with a warning line) when the triangles hold no walkable surface.
    static std::shared_ptr<NavMesh> build(const NavGeometry& geometry,
                                          const NavMeshSettings& settings = {});
    /// The static, solid colliders of the world that are switched on (those whose bounds meet
    /// `area` when given), as triangles. Spheres and capsules count as their bounding boxes.
    /// Only colliders on the layers of `layers` (a bit per layer) count.
    static NavGeometry gather(const World& world, const Bounds* area = nullptr,
                              std::uint32_t layers = 0xffffffffu);

    /// The mesh agents use: the one a NavMeshSurface built last, or null.
    static NavMesh* active();

    /// The point of the mesh nearest to `point` within `half_extents` of it.
    bool nearest_point(const Vec3& point, const Vec3& half_extents, Vec3& out) const;
    /// Corners of the shortest path from `from` to `to` (both first moved onto the mesh),
    /// `from`'s point first and the end last. When `to` cannot be reached the path ends at the
    /// reachable point nearest to it. False when either end is off the mesh.
    bool find_path(const Vec3& from, const Vec3& to, const Vec3& half_extents,
                   std::vector<Vec3>& corners) const;
    int polygon_count() const;
    const Bounds& bounds() const { return bounds_; }

private:
    NavMesh();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Bounds bounds_;
};

}  // namespace engine
