#pragma once
// Mesh data: vertices with optional normals, tangents, colours and texture coordinates, and
// triangles as index triples in one or more submeshes. Pure data, shared by the renderer (which
// uploads it when its version changes), physics (mesh colliders) and the game (dents, skid
// marks).
//
// Winding: a triangle (a, b, c) is clockwise seen from its front in our left-handed view, so
// its front normal is cross(b - a, c - a).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/live_count.h"
#include "engine/math/bounds.h"
#include "engine/math/mathf.h"

namespace engine {

/// A range of a mesh's triangle indices drawn with one material.
struct SubMesh {
    std::uint32_t first_index = 0;
    std::uint32_t index_count = 0;
};

/// One vertex of every array, for writing vertices in place.
struct MeshVertex {
    Vec3 position{0, 0, 0};
    Vec3 normal{0, 0, 0};
    Vec4 tangent{0, 0, 0, 0};
    Vec4 color{0, 0, 0, 0};
    Vec2 uv{0, 0};
};

class Mesh {
public:
    std::string name;

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec4>& tangents() const { return tangents_; }
    const std::vector<Vec4>& colors() const { return colors_; }
    const std::vector<Vec2>& uv() const { return uv_; }
    /// Every submesh's triangles, one after another.
    const std::vector<std::uint32_t>& triangles() const { return triangles_; }
    /// The triangles of one submesh (empty for a bad index).
    std::vector<std::uint32_t> triangles(int submesh) const;

    /// Each setter replaces the whole array and marks the mesh changed. Arrays other than
    /// vertices and triangles may be empty; when not empty they hold one entry per vertex.
    void set_vertices(std::vector<Vec3> v);
    void set_normals(std::vector<Vec3> n);
    void set_tangents(std::vector<Vec4> t);
    void set_colors(std::vector<Vec4> c);
    void set_uv(std::vector<Vec2> uv);
    /// Index triples into the vertices, as the only submesh; indices out of range are an error
    /// line and dropped. Recomputes the bounds.
    void set_triangles(std::vector<std::uint32_t> t);
    /// Replaces the triangles of one submesh (growing the count to hold it); same checks.
    void set_triangles(std::vector<std::uint32_t> t, int submesh);
    /// Empties every array.
    void clear();

    /// Rewrites vertices first .. first + count - 1 of every non-empty array in place and grows
    /// the bounds to hold them; writes past the end are dropped with an error line. Nothing
    /// else changes, so the renderer uploads only the written vertices: meshes that change a
    /// few vertices a frame (skid marks) keep their layout and write into it.
    void write_vertices(std::uint32_t first, const MeshVertex* v, std::uint32_t count);
    /// The vertices written by write_vertices after `version`, as one range [first, end).
    /// False when anything else changed since then (or too long ago to tell): the whole mesh
    /// must be uploaded.
    bool written_since(std::uint64_t version, std::uint32_t& first, std::uint32_t& end) const;

    /// The number of submeshes; a mesh with triangles has at least one.
    int submesh_count() const { return static_cast<int>(submeshes_.size()); }
    /// Grows (with empty submeshes) or shrinks (dropping their triangles) to `count`.
    void set_submesh_count(int count);
    const std::vector<SubMesh>& submeshes() const { return submeshes_; }

    /// Smooth normals from the triangles (area-weighted).
    void recalculate_normals();
    /// Bounds from the vertices.
    void recalculate_bounds();
    const Bounds& bounds() const { return bounds_; }
    void set_bounds(const Bounds& b) { bounds_ = b; }

    int vertex_count() const { return static_cast<int>(vertices_.size()); }
    /// Raised by every change; the renderer re-uploads when it differs from what it has.
    std::uint64_t version() const { return version_; }
    /// Marks the mesh as often changed (the renderer keeps it in a dynamic buffer).
    bool dynamic = false;

    /// A deep copy with its own version.
    std::shared_ptr<Mesh> clone() const;

private:
    void touch() {
        ++version_;
        writes_.clear();
        writes_next_ = 0;
        writes_base_ = version_;
    }
    struct Write {
        std::uint64_t version;
        std::uint32_t first, end;
    };
    std::vector<std::uint32_t> checked(std::vector<std::uint32_t> t) const;
    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec4> tangents_;
    std::vector<Vec4> colors_;
    std::vector<Vec2> uv_;
    std::vector<std::uint32_t> triangles_;
    std::vector<SubMesh> submeshes_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
    /// Writes since writes_base_; a renderer at or after writes_base_ can catch up from them
    /// alone. Once full it is a ring: the newest write takes the slot of the oldest, at
    /// writes_next_ (a skid-mark trail writes a few quads a frame, and moving the others down
    /// each time cost more than the write).
    std::vector<Write> writes_;
    std::size_t writes_next_ = 0;
    std::uint64_t writes_base_ = 1;

public:
    /// Meshes alive now (leak checks).
    [[no_unique_address]] LiveCount<Mesh> live;
};

}  // namespace engine
