#include "game/player_car/Olvex_Skidmarks.h"

#include "engine/render/mesh_filter.h"

using engine::Vec3;
using engine::Vec4;

void Olvex_Skidmarks::on_wake() {
    skidmarks.assign(static_cast<std::size_t>(std::max(1, maxMarks)), markSection{});
    auto* filter = get_component<engine::MeshFilter>();
    if (!filter) filter = &node().add_component<engine::MeshFilter>();
    if (!filter->mesh) {
        filter->mesh = std::make_shared<engine::Mesh>();
        filter->mesh->name = "Skidmarks";
    }
    filter->mesh->dynamic = true;
    mesh_ = filter->mesh;
}

void Olvex_Skidmarks::on_first_frame() {
    transform().set_position(Vec3(0));
    transform().set_rotation(engine::Quat(1, 0, 0, 0));
}

namespace {

// Marks farther apart than this are not one trail: a wheel moves well under it in a physics
// step at any speed a car reaches, so the gap is a jump or a strip where no mark is left, and
// a quad across it would lie on ground no wheel slid on.
constexpr float kMaxJoin = 2.5f;

// The section's edge points across the trail, from the direction of travel and the normal,
// on the same side as the previous section's when there is one: a wheel that turns back on
// its path (the pivot of a spin) would otherwise swap the edges and twist the quad.
void set_edges(Olvex_Skidmarks::markSection& s, const Vec3& along, const Vec3& normal, float width,
               const Vec4* previous) {
    Vec3 x = engine::math::normalize(engine::math::cross(along, normal));
    if (previous && engine::math::dot(x, Vec3(*previous)) < 0) x = -x;
    s.posl = s.pos + x * width * 0.5f;
    s.posr = s.pos - x * width * 0.5f;
    s.tangent = Vec4(x, 1);
}

}  // namespace

int Olvex_Skidmarks::AddSkidMark(const Vec3& pos, const Vec3& normal, float intensity,
                                 int lastIndex) {
    if (intensity > 1) intensity = 1;
    if (intensity < 0) return -1;
    const int ring = static_cast<int>(skidmarks.size());
    // A previous index that the ring has since overwritten would join this mark to a section
    // on another part of the course: such a mark starts a new trail instead.
    if (lastIndex != -1 && (lastIndex < numMarks - ring || lastIndex >= numMarks)) lastIndex = -1;
    const Vec3 at = pos + normal * groundOffset;
    if (lastIndex != -1) {
        const markSection& last = skidmarks[static_cast<std::size_t>(lastIndex % ring)];
        const float gap = engine::math::magnitude(at - last.pos);
        // A wheel that has hardly moved adds nothing yet: its direction of travel is noise,
        // and the trail goes on from the last section.
        if (gap < minDistance) return lastIndex;
        if (gap > kMaxJoin) lastIndex = -1;
    }

    markSection& cur = skidmarks[static_cast<std::size_t>(numMarks % ring)];
    cur.pos = at;
    cur.normal = normal;
    cur.intensity = intensity;
    cur.lastIndex = lastIndex;
    if (lastIndex != -1) {
        markSection& last = skidmarks[static_cast<std::size_t>(lastIndex % ring)];
        const Vec3 along = cur.pos - last.pos;
        const bool first = last.lastIndex == -1;
        set_edges(cur, along, normal, markWidth, first ? nullptr : &last.tangent);
        if (first) {
            // The trail's first section takes its edges from this one's direction.
            const Vec3 x = Vec3(cur.tangent);
            last.tangent = cur.tangent;
            last.posl = cur.pos + x * markWidth * 0.5f;
            last.posr = cur.pos - x * markWidth * 0.5f;
        }
    }
    updated = true;
    return numMarks++;
}

void Olvex_Skidmarks::on_late_frame() {
    if (updated) UpdateSkidmarksMesh();
}

void Olvex_Skidmarks::UpdateSkidmarksMesh() {
    updated = false;
    if (!mesh_) return;
    const int ring = static_cast<int>(skidmarks.size());
    std::vector<Vec3> vertices, normals;
    std::vector<Vec4> tangents, colors;
    std::vector<engine::Vec2> uvs;
    std::vector<std::uint32_t> triangles;
    const int first = std::max(0, numMarks - ring);
    for (int n = first; n < numMarks; ++n) {
        const markSection& s = skidmarks[static_cast<std::size_t>(n % ring)];
        if (s.lastIndex == -1 || s.lastIndex < first) continue;
        const markSection& l = skidmarks[static_cast<std::size_t>(s.lastIndex % ring)];
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {l.posl, l.posr, s.posl, s.posr});
        normals.insert(normals.end(), {l.normal, l.normal, s.normal, s.normal});
        tangents.insert(tangents.end(), {l.tangent, l.tangent, s.tangent, s.tangent});
        colors.insert(colors.end(), {Vec4(0, 0, 0, l.intensity), Vec4(0, 0, 0, l.intensity),
                                     Vec4(0, 0, 0, s.intensity), Vec4(0, 0, 0, s.intensity)});
        uvs.insert(uvs.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        triangles.insert(triangles.end(), {base, base + 2, base + 1, base + 2, base + 3, base + 1});
    }
    mesh_->clear();
    mesh_->set_vertices(std::move(vertices));
    mesh_->set_normals(std::move(normals));
    mesh_->set_tangents(std::move(tangents));
    mesh_->set_colors(std::move(colors));
    mesh_->set_uv(std::move(uvs));
    mesh_->set_triangles(std::move(triangles));
    mesh_->recalculate_bounds();
}
