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
    BuildRingMesh();
}

// Every slot's quad is laid out once: its indices never change, and its vertices start empty.
void Olvex_Skidmarks::BuildRingMesh() {
    const std::size_t ring = skidmarks.size();
    std::vector<engine::Vec2> uvs;
    std::vector<std::uint32_t> triangles;
    uvs.reserve(ring * 4);
    triangles.reserve(ring * 6);
    for (std::size_t k = 0; k < ring; ++k) {
        const auto base = static_cast<std::uint32_t>(k * 4);
        uvs.insert(uvs.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        triangles.insert(triangles.end(), {base, base + 2, base + 1, base + 2, base + 3, base + 1});
    }
    mesh_->clear();
    mesh_->set_vertices(std::vector<Vec3>(ring * 4, Vec3(0)));
    mesh_->set_normals(std::vector<Vec3>(ring * 4, Vec3(0)));
    mesh_->set_tangents(std::vector<Vec4>(ring * 4, Vec4(0)));
    mesh_->set_colors(std::vector<Vec4>(ring * 4, Vec4(0)));
    mesh_->set_uv(std::move(uvs));
    mesh_->set_triangles(std::move(triangles));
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
    // The section this one replaces leaves the ring: the quad that joined it goes with it.
    if (numMarks >= ring && cur.nextIndex != -1) {
        const markSection& next = skidmarks[static_cast<std::size_t>(cur.nextIndex % ring)];
        if (cur.nextIndex < numMarks && next.lastIndex == numMarks - ring)
            changed_.push_back(cur.nextIndex);
    }
    cur.nextIndex = -1;
    cur.pos = at;
    cur.normal = normal;
    cur.intensity = intensity;
    cur.lastIndex = lastIndex;
    if (lastIndex != -1) {
        markSection& last = skidmarks[static_cast<std::size_t>(lastIndex % ring)];
        last.nextIndex = numMarks;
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
    changed_.push_back(numMarks);
    updated = true;
    return numMarks++;
}

void Olvex_Skidmarks::on_late_frame() {
    if (updated) UpdateSkidmarksMesh();
}

void Olvex_Skidmarks::UpdateSkidmarksMesh() {
    updated = false;
    if (!mesh_) {
        changed_.clear();
        return;
    }
    for (const int n : changed_) WriteQuad(n);
    changed_.clear();
}

void Olvex_Skidmarks::WriteQuad(int n) {
    const int ring = static_cast<int>(skidmarks.size());
    // A section since overwritten has its own quad written when it was added.
    if (n < numMarks - ring || n >= numMarks) return;
    const markSection& s = skidmarks[static_cast<std::size_t>(n % ring)];
    const auto first = static_cast<std::uint32_t>((n % ring) * 4);
    // Each quad is built whole where it is declared, so that no vertex is cleared first only
    // to be written over.
    const bool joined = s.lastIndex != -1 && s.lastIndex >= numMarks - ring;
    if (joined) {
        const markSection& l = skidmarks[static_cast<std::size_t>(s.lastIndex % ring)];
        const engine::MeshVertex quad[4] = {
            {l.posl, l.normal, l.tangent, Vec4(0, 0, 0, l.intensity), {0, 0}},
            {l.posr, l.normal, l.tangent, Vec4(0, 0, 0, l.intensity), {1, 0}},
            {s.posl, s.normal, s.tangent, Vec4(0, 0, 0, s.intensity), {0, 1}},
            {s.posr, s.normal, s.tangent, Vec4(0, 0, 0, s.intensity), {1, 1}},
        };
        mesh_->write_vertices(first, quad, 4);
        return;
    }
    // Empty: the four corners on one point, fully clear.
    const engine::MeshVertex quad[4] = {
        {s.pos, s.normal, Vec4(0), Vec4(0), {0, 0}},
        {s.pos, s.normal, Vec4(0), Vec4(0), {1, 0}},
        {s.pos, s.normal, Vec4(0), Vec4(0), {0, 1}},
        {s.pos, s.normal, Vec4(0), Vec4(0), {1, 1}},
    };
    mesh_->write_vertices(first, quad, 4);
}
