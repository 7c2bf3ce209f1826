#pragma once
// Mesh data: vertices with optional normals, tangents, colours and texture coordinates, and
// triangles as index triples. Pure data, shared by the renderer (which uploads it when its
// version changes), physics (mesh colliders) and the game (dents, skid marks).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/mathf.h"

namespace engine {

class Mesh {
public:
    std::string name;

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec4>& tangents() const { return tangents_; }
    const std::vector<Vec4>& colors() const { return colors_; }
    const std::vector<Vec2>& uv() const { return uv_; }
    const std::vector<std::uint32_t>& triangles() const { return triangles_; }

    /// Each setter replaces the whole array and marks the mesh changed. Arrays other than
    /// vertices and triangles may be empty; when not empty they hold one entry per vertex.
    void set_vertices(std::vector<Vec3> v);
    void set_normals(std::vector<Vec3> n);
    void set_tangents(std::vector<Vec4> t);
    void set_colors(std::vector<Vec4> c);
    void set_uv(std::vector<Vec2> uv);
    /// Index triples into the vertices; indices out of range are an error line and dropped.
    void set_triangles(std::vector<std::uint32_t> t);
    /// Empties every array.
    void clear();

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
    void touch() { ++version_; }
    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec4> tangents_;
    std::vector<Vec4> colors_;
    std::vector<Vec2> uv_;
    std::vector<std::uint32_t> triangles_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
