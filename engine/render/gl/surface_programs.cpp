/*
 * Turns what a draw needs into a compiled surface program, building each variant on first request
 * and keeping it under an integer key. The variant's settings become #define lines at the head of
 * both shader stages, and the linked program's uniform locations are looked up once and stored
 * beside it. A failed build is remembered too, so later requests for it return null without
 * compiling again.
 */
#include "engine/render/gl/surface_programs.h"

#include <string>

#include "engine/render/frame.h"
#include "engine/render/gl/shaders.h"

namespace engine::gl {
namespace {

std::string defines(const SurfaceVariant& v) {
    auto line = [](const char* name, int value) {
        return std::string("#define ") + name + " " + std::to_string(value) + "\n";
    };
    // WORLD is 1 only when the fragment stage reads v_world. Two sun-only lights without specular
    // or fog give 0; turning on either specular or fog gives 1.
    return line("LIT", v.lit) + line("TEXTURED", v.textured) + line("CUTOUT", v.cutout) +
           line("SPECULAR", v.specular) + line("PIXEL_LIGHTS", v.pixel_lights) +
           line("SUN_ONLY", v.sun_only) + line("VERTEX_LIGHTS", v.vertex_lights) +
           line("FOG", v.fog) +
           line("WORLD",
                (v.lit && v.pixel_lights > 0 && (v.specular || !v.sun_only)) || v.fog != 0);
}

// Names the variant compiled out come back as -1, which Program::set ignores.
SurfaceUniforms find_uniforms(Program& s) {
    SurfaceUniforms u;
    u.model = s.uniform("u_model");
    u.view_projection = s.uniform("u_view_projection");
    u.normal_matrix = s.uniform("u_normal_matrix");
    u.uv_transform = s.uniform("u_uv_transform");
    u.color = s.uniform("u_color");
    u.emission = s.uniform("u_emission");
    u.cutoff = s.uniform("u_cutoff");
    u.smoothness = s.uniform("u_smoothness");
    u.ambient = s.uniform("u_ambient");
    u.camera_position = s.uniform("u_camera_position");
    u.texture = s.uniform("u_texture");
    u.fog = {s.uniform("u_fog"), s.uniform("u_fog_color")};
    u.lights[0] = {s.uniform("u_pl_position"), s.uniform("u_pl_direction"), s.uniform("u_pl_color"),
                   s.uniform("u_pl_cone")};
    u.lights[1] = {s.uniform("u_vl_position"), s.uniform("u_vl_direction"), s.uniform("u_vl_color"),
                   s.uniform("u_vl_cone")};
    return u;
}

}  // namespace

// One bit per flag, two for fog and three per light count, so variants within those ranges never
// share a key. Lit, textured, fog 1 and 2 pixel lights give 1 + 2 + 32 + 256 = 291.
int SurfaceVariant::key() const {
    return (lit ? 1 : 0) | (textured ? 2 : 0) | (cutout ? 4 : 0) | (specular ? 8 : 0) |
           (sun_only ? 16 : 0) | ((fog & 3) << 5) | ((pixel_lights & 7) << 7) |
           ((vertex_lights & 7) << 10);
}

SurfacePrograms::Entry* SurfacePrograms::get(const SurfaceVariant& v) {
    Entry& e = entries_[v.key()];
    if (e.program) return &e;
    if (e.failed) return nullptr;
    const std::string head = defines(v);
    // The defines go first because the sources after them test those macros.
    e.program = Program::build(
        "surface", {head.c_str(), shaders::kLighting, shaders::kSurfaceVertex},
        {head.c_str(), shaders::kLighting, shaders::kSurfaceFog, shaders::kSurfaceFragment});
    if (!e.program) {
        e.failed = true;
        return nullptr;
    }
    e.at = find_uniforms(*e.program);
    return &e;
}

bool SurfacePrograms::check() {
    SurfaceVariant everything;
    everything.lit = everything.textured = everything.cutout = everything.specular = true;
    everything.pixel_lights = everything.vertex_lights = kMaxObjectLights;
    everything.fog = 1;
    return get(SurfaceVariant{}) != nullptr && get(everything) != nullptr;
}

}  // namespace engine::gl
