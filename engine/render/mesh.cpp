#include "engine/render/mesh.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"

namespace engine {

void Mesh::set_vertices(std::vector<Vec3> v) {
    vertices_ = std::move(v);
    touch();
}
void Mesh::set_normals(std::vector<Vec3> n) {
    normals_ = std::move(n);
    touch();
}
void Mesh::set_tangents(std::vector<Vec4> t) {
    tangents_ = std::move(t);
    touch();
}
void Mesh::set_colors(std::vector<Vec4> c) {
    colors_ = std::move(c);
    touch();
}
void Mesh::set_uv(std::vector<Vec2> uv) {
    uv_ = std::move(uv);
    touch();
}

// Keeps whole triples whose indices all name a vertex; anything else is an error line.
std::vector<std::uint32_t> Mesh::checked(std::vector<std::uint32_t> t) const {
    const auto n = static_cast<std::uint32_t>(vertices_.size());
    // Meshes rebuilt every frame (skid marks) hand in whole, valid lists: keep them as they are
    // instead of copying them triple by triple.
    if (t.size() % 3 == 0 &&
        std::all_of(t.begin(), t.end(), [n](std::uint32_t i) { return i < n; }))
        return t;
    const std::size_t whole = t.size() - t.size() % 3;
    std::vector<std::uint32_t> kept;
    kept.reserve(whole);
    bool dropped = t.size() != whole;
    for (std::size_t i = 0; i < whole; i += 3) {
        if (t[i] >= n || t[i + 1] >= n || t[i + 2] >= n) {
            dropped = true;
            continue;
        }
        kept.insert(kept.end(), {t[i], t[i + 1], t[i + 2]});
    }
    if (dropped) log::error(cat("mesh \"", name, "\": triangles out of range were dropped"));
    return kept;
}

void Mesh::set_triangles(std::vector<std::uint32_t> t) {
    triangles_ = checked(std::move(t));
    submeshes_.assign(1, SubMesh{0, static_cast<std::uint32_t>(triangles_.size())});
    recalculate_bounds();
    touch();
}

void Mesh::set_triangles(std::vector<std::uint32_t> t, int submesh) {
    if (submesh < 0) {
        log::error(cat("mesh \"", name, "\": no submesh ", submesh));
        return;
    }
    if (submesh >= submesh_count()) set_submesh_count(submesh + 1);
    std::vector<std::vector<std::uint32_t>> parts;
    for (int i = 0; i < submesh_count(); ++i) parts.push_back(triangles(i));
    parts[static_cast<std::size_t>(submesh)] = checked(std::move(t));
    triangles_.clear();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        submeshes_[i] = SubMesh{static_cast<std::uint32_t>(triangles_.size()),
                                static_cast<std::uint32_t>(parts[i].size())};
        triangles_.insert(triangles_.end(), parts[i].begin(), parts[i].end());
    }
    recalculate_bounds();
    touch();
}

std::vector<std::uint32_t> Mesh::triangles(int submesh) const {
    if (submesh < 0 || submesh >= submesh_count()) return {};
    const SubMesh& s = submeshes_[static_cast<std::size_t>(submesh)];
    return {triangles_.begin() + s.first_index, triangles_.begin() + s.first_index + s.index_count};
}

void Mesh::set_submesh_count(int count) {
    count = std::max(count, 0);
    if (count < submesh_count()) {
        const SubMesh& keep =
            count > 0 ? submeshes_[static_cast<std::size_t>(count - 1)] : SubMesh{};
        triangles_.resize(keep.first_index + keep.index_count);
    }
    submeshes_.resize(static_cast<std::size_t>(count),
                      SubMesh{static_cast<std::uint32_t>(triangles_.size()), 0});
    touch();
}

void Mesh::clear() {
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    colors_.clear();
    uv_.clear();
    triangles_.clear();
    submeshes_.clear();
    bounds_ = {};
    touch();
}

void Mesh::recalculate_normals() {
    std::vector<Vec3> n(vertices_.size(), Vec3(0));
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const auto a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // Winding (a, b, c) is clockwise seen from the front in our left-handed view, so the
        // front normal is cross(b - a, c - a).
        const Vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    for (auto& v : n) v = math::normalize(v);
    normals_ = std::move(n);
    touch();
}

void Mesh::recalculate_bounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Plain float compares, the same as glm::min and glm::max, in a loop the compiler can
    // keep in registers: large meshes are rebounded whenever their triangles change.
    float lo[3] = {vertices_[0].x, vertices_[0].y, vertices_[0].z};
    float hi[3] = {lo[0], lo[1], lo[2]};
    for (const auto& v : vertices_) {
        for (int k = 0; k < 3; ++k) {
            const float c = v[k];
            lo[k] = c < lo[k] ? c : lo[k];
            hi[k] = hi[k] < c ? c : hi[k];
        }
    }
    bounds_ = Bounds::from_min_max(Vec3(lo[0], lo[1], lo[2]), Vec3(hi[0], hi[1], hi[2]));
}

namespace {
// Enough for a few frames of skid marks; a renderer further behind uploads the whole mesh.
constexpr std::size_t kWritesKept = 64;
}  // namespace

void Mesh::write_vertices(std::uint32_t first, const MeshVertex* v, std::uint32_t count) {
    const auto n = static_cast<std::uint32_t>(vertices_.size());
    if (first > n || count > n - first) {
        log::error(cat("mesh \"", name, "\": vertices written past the end were dropped"));
        if (first >= n) return;
        count = n - first;
    }
    if (count == 0) return;
    // The arrays' places and the bounds are taken into locals once: the stores of the loop
    // are floats, which the compiler must assume may land on the members.
    Vec3* const positions = vertices_.data() + first;
    Vec3* const normals = normals_.empty() ? nullptr : normals_.data() + first;
    Vec4* const tangents = tangents_.empty() ? nullptr : tangents_.data() + first;
    Vec4* const colors = colors_.empty() ? nullptr : colors_.data() + first;
    Vec2* const uv = uv_.empty() ? nullptr : uv_.data() + first;
    Bounds bounds = bounds_;
    for (std::uint32_t i = 0; i < count; ++i) {
        const MeshVertex& x = v[i];
        positions[i] = x.position;
        if (normals) normals[i] = x.normal;
        if (tangents) tangents[i] = x.tangent;
        if (colors) colors[i] = x.color;
        if (uv) uv[i] = x.uv;
        bounds.encapsulate(x.position);
    }
    bounds_ = bounds;
    ++version_;
    const Write w{version_, first, first + count};
    if (writes_.size() < kWritesKept) {
        writes_.push_back(w);
        return;
    }
    writes_base_ = writes_[writes_next_].version;
    writes_[writes_next_] = w;
    writes_next_ = (writes_next_ + 1) % kWritesKept;
}

bool Mesh::written_since(std::uint64_t version, std::uint32_t& first, std::uint32_t& end) const {
    if (version < writes_base_ || version > version_) return false;
    first = std::numeric_limits<std::uint32_t>::max();
    end = 0;
    for (const Write& w : writes_) {
        if (w.version <= version) continue;
        first = std::min(first, w.first);
        end = std::max(end, w.end);
    }
    if (end == 0) first = 0;
    return true;
}

std::shared_ptr<Mesh> Mesh::clone() const {
    auto m = std::make_shared<Mesh>(*this);
    m->version_ = 1;
    m->writes_.clear();
    m->writes_next_ = 0;
    m->writes_base_ = 1;
    return m;
}

}  // namespace engine
