/*
 * Turns the live scene into plain frame data in one pass per frame. Quality, fog and lights are
 * gathered first, because the later steps read them: objects choose their lights as they are
 * added, and particles and projectors follow the quality level. Views come last and hold indices
 * into the finished object, particle and projector lists, so those lists must not be reordered
 * afterwards. The results also flow back to the scene, as each mesh renderer receives its world
 * bounds and whether some view drew it.
 */
#include "engine/render/frame_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/application.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/frame.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

bool live(const Component& c) { return !c.is_destroyed() && c.is_active_and_enabled(); }
// Masking with 31 keeps the shift within the 32 bits, so layer 33 tests bit 1.
bool in_mask(std::uint32_t mask, int layer) { return (mask >> (layer & 31)) & 1u; }

// Absolute matrix entries give the smallest axis-aligned box around the transformed one: a box
// with extents of 1 turned 45 degrees about Y gets x and z extents of about 1.414. The matrix is
// taken as affine, so w is not divided out.
Bounds transform_bounds(const Bounds& b, const Mat4& m) {
    const Vec3 c = Vec3(m * Vec4(b.center, 1.0f));
    const Mat3 a(m);
    Vec3 e(0);
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) e[row] += std::abs(a[col][row]) * b.extents[col];
    return {c, e};
}

// Takes the eight corners of the clip cube back to world space and boxes them. The division by w
// is needed because the inverse of a perspective matrix does not leave w at 1.
Bounds clip_volume_bounds(const Mat4& inverse_clip) {
    Bounds out;
    bool first = true;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f}) {
                Vec4 p = inverse_clip * Vec4(x, y, z, 1.0f);
                const Vec3 q = Vec3(p) / p.w;
                // The first corner starts the box, so a default Bounds never takes part in the
                // result.
                if (first)
                    out = {q, Vec3(0)};
                else
                    out.encapsulate(q);
                first = false;
            }
    return out;
}

// The six planes of a clip matrix, each (normal, distance) with the inside positive.
struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        // Matrices are indexed column first, so a row is gathered from one component of each
        // column.
        auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        // A clip point is inside when -w <= x <= w, and likewise for y and z. The left side, w + x
        // >= 0, is row 3 plus row 0 applied to the world point, and the other five planes follow
        // the same way.
        const Vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        for (int i = 0; i < 6; ++i) {
            // Unit normals make plane distances world distances; a plane with a zero normal stays
            // as it is to avoid dividing by zero.
            const float len = glm::length(Vec3(raw[i]));
            planes[i] = len > 0.0f ? raw[i] / len : raw[i];
        }
    }
    // Rejects a box only when it lies wholly behind one plane. A box near a frustum corner can
    // pass while being outside, which costs a draw but never loses a visible object.
    bool sees(const Bounds& b) const {
        for (const Vec4& p : planes) {
            const Vec3 n(p);
            // How far the box extends from its centre along the plane normal.
            const float reach = glm::dot(glm::abs(n), b.extents);
            if (glm::dot(n, b.center) + p.w + reach < 0.0f) return false;
        }
        return true;
    }
};

FrameLight frame_light(const Light& l) {
    FrameLight f;
    f.type = l.type;
    f.position = l.transform().position();
    f.direction = l.transform().forward();
    // A negative intensity becomes black, and pick_lights skips black lights.
    f.color = Vec3(l.color) * std::max(l.intensity, 0.0f);
    // Kept above zero because pick_lights divides by the range.
    f.range = std::max(l.range, 1e-3f);
    // A spot angle of 60 gives a half angle of 30 degrees: cos_outer is about 0.866, and
    // cos_inner, at 24 degrees, about 0.914. The inner cosine is the larger one.
    const float half = math::clamp(l.spot_angle, 0.1f, 179.0f) * 0.5f * math::kDeg2Rad;
    f.cos_outer = std::cos(half);
    f.cos_inner = std::cos(half * 0.8f);
    f.culling_mask = l.culling_mask;
    f.render_mode = l.render_mode;
    return f;
}

// The strongest channel, not a perceived luminance: (1, 0.2, 0) counts as 1.
float brightness(const Vec3& c) { return std::max({c.r, c.g, c.b}); }

// Distance to the nearest point of the box, and 0 inside it. With extents of 1 around the origin,
// the point (4, 0, 0) is 3 away.
float distance_to_bounds(const Vec3& p, const Bounds& b) {
    const Vec3 d = glm::max(glm::abs(p - b.center) - b.extents, Vec3(0));
    return glm::length(d);
}

// The lights of one object: the brightest directional light always per pixel, then by
// importance: forced-pixel lights, then automatic ones while the quality level allows,
// and the rest per vertex.
void pick_lights(FrameObject& o, const std::vector<FrameLight>& lights, int main_light,
                 const QualityLevel& q) {
    struct Candidate {
        int index;
        float score;
    };
    std::vector<Candidate> found;
    for (int i = 0; i < static_cast<int>(lights.size()); ++i) {
        const FrameLight& l = lights[static_cast<std::size_t>(i)];
        if (!in_mask(l.culling_mask, o.layer) || brightness(l.color) <= 0.0f) continue;
        if (l.type == LightType::Directional) {
            // Directional lights have no distance falloff, so these huge scores sort them ahead of
            // positional lights, with the main light first.
            found.push_back({i, i == main_light ? 1e30f : 1e20f * brightness(l.color)});
            continue;
        }
        // Measured to the box rather than its centre, so a lamp beside one end of a large object
        // still reaches it. At distance 5 with range 10 and brightness 2 the score is 1.
        const float d = distance_to_bounds(l.position, o.world_bounds);
        if (d >= l.range) continue;
        found.push_back({i, brightness(l.color) * (1.0f - d / l.range)});
    }
    // Equal scores keep the order of the light list.
    std::stable_sort(found.begin(), found.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    int pixel = 0, vertex = 0, auto_pixel = 0;
    const int auto_limit = q.pixel_light_count;
    for (const Candidate& c : found) {
        const FrameLight& l = lights[static_cast<std::size_t>(c.index)];
        bool per_pixel = false;
        // The main light and forced lights do not use up the automatic allowance. With a
        // pixel_light_count of 2, the main light and three automatic ones give three per-pixel
        // lights, and the weakest goes to the vertex slots.
        if (c.index == main_light)
            per_pixel = true;
        else if (l.render_mode == LightRenderMode::ForcePixel)
            per_pixel = true;
        else if (l.render_mode == LightRenderMode::Auto && auto_pixel < auto_limit) {
            per_pixel = true;
            ++auto_pixel;
        }
        // A per-pixel light that finds its slots full falls through to the vertex slots; once
        // those are full too, the light is left out for this object.
        if (per_pixel && pixel < kMaxObjectLights) {
            o.pixel_lights[static_cast<std::size_t>(pixel++)] = c.index;
        } else if (vertex < std::min(kMaxObjectLights, q.vertex_light_count)) {
            o.vertex_lights[static_cast<std::size_t>(vertex++)] = c.index;
        }
    }
}

void add_lights(Renderer& r, FrameData& out, int& main_light) {
    main_light = -1;
    float best = -1.0f;
    r.lights().for_each([&](Light& l) {
        if (!live(l)) return;
        out.lights.push_back(frame_light(l));
        const FrameLight& f = out.lights.back();
        // The strict comparison lets the first of equally bright lights win. Starting from -1 lets
        // even a black directional light become the main one.
        if (f.type == LightType::Directional && brightness(f.color) > best) {
            best = brightness(f.color);
            main_light = static_cast<int>(out.lights.size()) - 1;
        }
    });
}

// Adds the drawable submeshes of `mr`; returns its world bounds when it has a mesh.
std::optional<Bounds> add_objects_of(MeshRenderer& mr, FrameData& out, int main_light) {
    auto* filter = mr.node().get_component<MeshFilter>();
    // Returning nothing makes build leave the renderer's earlier bounds in place.
    if (!filter || !filter->mesh || filter->mesh->triangles().empty()) return std::nullopt;
    const auto& mesh = filter->mesh;
    const Mat4& model = mr.transform().local_to_world();
    // One box around the whole mesh serves all its submeshes, so they share frustum and distance
    // results.
    const Bounds bounds = transform_bounds(mesh->bounds(), model);
    for (int s = 0; s < mesh->submesh_count(); ++s) {
        auto material = mr.material_for_submesh(s);
        if (!material || mesh->submeshes()[static_cast<std::size_t>(s)].index_count == 0) continue;
        FrameObject o;
        o.mesh = mesh;
        o.submesh = s;
        o.material = std::move(material);
        o.model = model;
        o.world_bounds = bounds;
        o.layer = mr.node().layer();
        o.min_view_distance = mr.min_view_distance;
        o.max_view_distance = mr.max_view_distance;
        // Needs the finished light list; unlit materials keep their slots at -1.
        if (is_lit(o.material->kind)) pick_lights(o, out.lights, main_light, out.quality);
        out.objects.push_back(std::move(o));
    }
    return bounds;
}

void add_particles(Renderer& r, FrameData& out) {
    r.particle_systems().for_each([&](ParticleSystem& ps) {
        if (!live(ps) || ps.particle_count() == 0) return;
        FrameParticles batch;
        batch.material = ps.material;
        batch.layer = ps.node().layer();
        // Rounds up and shows at least one particle: 10 particles at a fraction of 0.25 show the
        // first 3.
        const int shown =
            std::max(1, static_cast<int>(std::ceil(static_cast<float>(ps.particle_count()) *
                                                   out.quality.particle_fraction)));
        bool first = true;
        for (int i = 0; i < shown; ++i) {
            const Particle& p = ps.particles()[static_cast<std::size_t>(i)];
            // Runs from 0 at birth to 1 at the end of life; a size of 2 with an end multiplier of
            // 0.5 is 1.5 halfway through.
            const float life = math::clamp01(p.age / p.lifetime);
            FrameParticle f;
            f.position = ps.world_position(p);
            f.size = p.size * math::lerp(1.0f, ps.end_size_multiplier, life);
            f.rotation = p.rotation;
            f.color = p.color * math::lerp(Vec4(1), ps.end_color_multiplier, life);
            const Bounds b{f.position, Vec3(f.size * 0.5f)};
            if (first)
                batch.world_bounds = b;
            else
                batch.world_bounds.encapsulate(b);
            first = false;
            batch.particles.push_back(f);
        }
        out.particles.push_back(std::move(batch));
    });
}

void add_projectors(Renderer& r, FrameData& out) {
    if (!out.quality.projectors) return;
    r.projectors().for_each([&](Projector& p) {
        if (!live(p) || !p.material) return;
        FrameProjector f;
        f.material = p.material;
        f.view_projection = p.view_projection();
        f.position = p.transform().position();
        f.direction = p.transform().forward();
        f.world_bounds = clip_volume_bounds(glm::inverse(f.view_projection));
        f.ignore_layers = p.ignore_layers;
        out.projectors.push_back(std::move(f));
    });
}

void fill_sky(const RenderSettings& s, FrameData& out, int main_light) {
    FrameSky& sky = out.sky;
    sky.top = s.sky_top_color;
    sky.horizon = s.sky_horizon_color;
    sky.ground = s.ground_color;
    // The frame data is reused, so last frame's panorama has to be dropped when the sky material
    // no longer supplies one.
    sky.panorama = nullptr;
    if (s.skybox && s.skybox->kind == ShaderKind::Skybox) {
        const Material& m = *s.skybox;
        // The material overrides just the colours it defines; the others stay as the render
        // settings gave them.
        if (m.has_property("_SkyColor")) sky.top = m.get_color("_SkyColor");
        if (m.has_property("_HorizonColor")) sky.horizon = m.get_color("_HorizonColor");
        if (m.has_property("_GroundColor")) sky.ground = m.get_color("_GroundColor");
        sky.panorama = m.main_texture;
        sky.panorama_tint = m.color;
    }
    sky.sun_size = s.sun_size;
    // Without a directional light the sun colour stays black, whatever the sun size.
    sky.sun_color = Vec3(0);
    if (main_light >= 0) {
        const FrameLight& l = out.lights[static_cast<std::size_t>(main_light)];
        sky.sun_direction = l.direction;
        sky.sun_color = l.color;
    }
}

// Distance to the centre, used for sorting; culling by distance uses distance_to_bounds instead.
float view_distance(const Vec3& eye, const Bounds& b) { return glm::length(b.center - eye); }

// How far the fog lets anything show: past it a surface has the fog's colour and nothing of
// its own (under 1/512 of it with the exponential modes), so it is not drawn.
float fog_reach(const FogSettings& fog) {
    if (!fog.enabled) return std::numeric_limits<float>::infinity();
    constexpr float kLeft = 6.238325f;  // ln 512
    // The floor keeps a zero density from dividing by zero; the reach then becomes millions of
    // units for the exponential mode.
    const float density = std::max(fog.density, 1e-6f);
    switch (fog.mode) {
        case FogMode::Linear: return std::max(fog.end, 0.0f);
        // Solves exp(-density * d) = 1/512 for d: a density of 0.01 reaches about 624 units, and
        // about 250 in the squared mode.
        case FogMode::Exponential: return kLeft / density;
        case FogMode::ExponentialSquared: return std::sqrt(kLeft) / density;
    }
    return std::numeric_limits<float>::infinity();
}

void add_view(const Camera& cam, FrameData& out) {
    FrameView v;
    v.viewport = cam.pixel_rect();
    // A rectangle under one pixel wide or high gets no view, so it makes nothing visible.
    if (v.viewport.z < 1.0f || v.viewport.w < 1.0f) return;
    v.view = cam.world_to_camera_matrix();
    v.projection = cam.projection_matrix();
    v.camera_position = cam.transform().position();
    v.clear_flags = cam.clear_flags;
    v.background_color = cam.background_color;
    v.invert_culling = cam.invert_culling;
    v.far_clip = cam.far_clip;
    const Frustum frustum(v.projection * v.view);
    const float reach = fog_reach(out.fog);
    std::vector<std::pair<int, float>> opaque, blended, particles;
    for (int i = 0; i < static_cast<int>(out.objects.size()); ++i) {
        const FrameObject& o = out.objects[static_cast<std::size_t>(i)];
        if (!in_mask(cam.culling_mask, o.layer) || !frustum.sees(o.world_bounds)) continue;
        const float gap = distance_to_bounds(v.camera_position, o.world_bounds);
        // The near limit is included and the far one is not, so at a gap of exactly 20 an object
        // ending at 20 hands over to one starting there, without both or neither being drawn.
        if (gap > reach || gap < o.min_view_distance || gap >= o.max_view_distance) continue;
        const float d = view_distance(v.camera_position, o.world_bounds);
        (is_blended(o.material->kind) ? blended : opaque).emplace_back(i, d);
    }
    // Particle batches are culled by layer and frustum alone; fog and view distances do not apply.
    for (int i = 0; i < static_cast<int>(out.particles.size()); ++i) {
        const FrameParticles& p = out.particles[static_cast<std::size_t>(i)];
        if (!in_mask(cam.culling_mask, p.layer) || !frustum.sees(p.world_bounds)) continue;
        particles.emplace_back(i, view_distance(v.camera_position, p.world_bounds));
    }
    for (int i = 0; i < static_cast<int>(out.projectors.size()); ++i)
        if (frustum.sees(out.projectors[static_cast<std::size_t>(i)].world_bounds))
            v.projectors.push_back(i);
    auto queue = [&](int i) { return out.objects[static_cast<std::size_t>(i)].material->queue(); };
    // The material queue decides first and distance only breaks ties. Near surfaces drawn first
    // let the depth test discard hidden pixels behind them.
    std::stable_sort(opaque.begin(), opaque.end(), [&](const auto& a, const auto& b) {
        if (queue(a.first) != queue(b.first)) return queue(a.first) < queue(b.first);
        return a.second < b.second;
    });
    // Blending mixes with what is already drawn, so within a queue the farthest comes first.
    std::stable_sort(blended.begin(), blended.end(), [&](const auto& a, const auto& b) {
        if (queue(a.first) != queue(b.first)) return queue(a.first) < queue(b.first);
        return a.second > b.second;
    });
    // Whole batches are ordered by their box centres; particles inside a batch keep their order.
    std::stable_sort(particles.begin(), particles.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [i, d] : opaque) v.opaque.push_back(i);
    for (const auto& [i, d] : blended) v.blended.push_back(i);
    for (const auto& [i, d] : particles) v.particles.push_back(i);
    out.views.push_back(std::move(v));
}

}  // namespace

void FrameBuilder::build(Renderer& r, FrameData& out) {
    out.width = Screen::width();
    out.height = Screen::height();
    out.frame = Time::frame_count();
    out.quality = current_quality_level();
    const RenderSettings& s = r.settings();
    out.ambient = Vec3(s.ambient_light);
    out.fog = s.fog;
    // The lists are emptied here because `out` may still hold the previous frame; the 2D list is
    // left alone.
    out.lights.clear();
    out.objects.clear();
    out.particles.clear();
    out.projectors.clear();
    out.views.clear();
    int main_light = -1;
    add_lights(r, out, main_light);
    std::vector<MeshRenderer*> owners;  // per object
    r.mesh_renderers().for_each([&](MeshRenderer& mr) {
        // Reset before the live check, so a disabled renderer does not keep last frame's
        // visibility.
        mr.visible_ = false;
        if (!live(mr)) return;
        if (auto bounds = add_objects_of(mr, out, main_light)) mr.bounds_ = *bounds;
        // Adds this renderer once for each object it just added, keeping owners parallel to
        // objects: growing from 3 to 5 objects fills entries 3 and 4. A renderer that added none
        // changes nothing.
        owners.resize(out.objects.size(), &mr);
    });
    add_particles(r, out);
    add_projectors(r, out);
    fill_sky(s, out, main_light);
    for (const Camera* cam : Camera::all()) add_view(*cam, out);
    // One drawn submesh in one view is enough to mark its renderer visible.
    for (const FrameView& v : out.views) {
        for (int i : v.opaque) owners[static_cast<std::size_t>(i)]->visible_ = true;
        for (int i : v.blended) owners[static_cast<std::size_t>(i)]->visible_ = true;
    }
}

}  // namespace engine
