#pragma once
// GLSL 3.30 sources of the renderer's programs. Every program sees world space in our axes
// (left-handed, +Z forward); the projection matrices map straight to clip space.

namespace engine::gl::shaders {

// Lighting shared by the surface program's vertex and fragment stages. A light is
// (position.xyz, type) with type 0 directional, 1 point, 2 spot; (direction.xyz, range);
// colour; and the cosines of the spot cone's edge (outer, inner).
inline constexpr const char* kLighting = R"(
vec3 light_at(vec4 pos, vec4 dir, vec3 color, vec2 cone, vec3 p, out vec3 to_light) {
    if (pos.w < 0.5) {
        to_light = -dir.xyz;
        return color;
    }
    vec3 d = pos.xyz - p;
    float dist = length(d);
    to_light = d / max(dist, 1e-4);
    float x = clamp(dist / max(dir.w, 1e-4), 0.0, 1.0);
    float window = (1.0 - x * x);
    float atten = window * window / (1.0 + 25.0 * x * x);
    if (pos.w > 1.5) atten *= smoothstep(cone.x, cone.y, dot(-to_light, dir.xyz));
    return color * atten;
}
)";

// The surface program's stages are compiled in variants: LIT, TEXTURED, CUTOUT, SPECULAR and
// SUN_ONLY (every pixel light is directional) are 0 or 1, PIXEL_LIGHTS and VERTEX_LIGHTS are the
// number of lights of each kind (0 to 4), FOG is
// the fog's mode (as in kFog), and WORLD says whether the fragment stage needs the world position
// (pixel lights or fog).
inline constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;

uniform mat4 u_model;
uniform mat4 u_view_projection;
uniform mat3 u_normal_matrix;
uniform vec4 u_uv_transform;
uniform vec4 u_vl_position[4];
uniform vec4 u_vl_direction[4];
uniform vec4 u_vl_color[4];
uniform vec2 u_vl_cone[4];

#if WORLD
out vec3 v_world;
#endif
#if LIT
out vec3 v_normal;
#endif
out vec4 v_color;
#if TEXTURED
out vec2 v_uv;
#endif
#if LIT && VERTEX_LIGHTS
out vec3 v_vertex_light;
#endif

void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
#if WORLD
    v_world = world.xyz;
#endif
    v_color = a_color;
#if TEXTURED
    v_uv = a_uv * u_uv_transform.xy + u_uv_transform.zw;
#endif
#if LIT
    vec3 normal = normalize(u_normal_matrix * a_normal);
    v_normal = normal;
#if VERTEX_LIGHTS
    vec3 light = vec3(0.0);
    for (int i = 0; i < VERTEX_LIGHTS; ++i) {
        vec3 l;
        vec3 c = light_at(u_vl_position[i], u_vl_direction[i], u_vl_color[i].rgb,
                          u_vl_cone[i], world.xyz, l);
        light += c * max(dot(normal, l), 0.0);
    }
    v_vertex_light = light;
#endif
#endif
    gl_Position = u_view_projection * world;
}
)";

// Fog: (mode, density, start, end) with mode 0 none, 1 linear, 2 exponential, 3 squared.
inline constexpr const char* kFog = R"(
uniform vec4 u_fog;
uniform vec3 u_fog_color;
vec3 apply_fog(vec3 c, float dist) {
    if (u_fog.x < 0.5) return c;
    float f;
    if (u_fog.x < 1.5) f = clamp((u_fog.w - dist) / max(u_fog.w - u_fog.z, 1e-4), 0.0, 1.0);
    else if (u_fog.x < 2.5) f = exp(-u_fog.y * dist);
    else f = exp(-(u_fog.y * dist) * (u_fog.y * dist));
    return mix(u_fog_color, c, f);
}
)";

// The surface program's fog, its mode fixed by FOG.
inline constexpr const char* kSurfaceFog = R"(
uniform vec4 u_fog;
uniform vec3 u_fog_color;
vec3 apply_fog(vec3 c, float dist) {
#if FOG == 1
    float f = clamp((u_fog.w - dist) / max(u_fog.w - u_fog.z, 1e-4), 0.0, 1.0);
#elif FOG == 2
    float f = exp(-u_fog.y * dist);
#else
    float f = exp(-(u_fog.y * dist) * (u_fog.y * dist));
#endif
    return mix(u_fog_color, c, f);
}
)";

inline constexpr const char* kSurfaceFragment = R"(
#if WORLD
in vec3 v_world;
#endif
#if LIT
in vec3 v_normal;
#endif
in vec4 v_color;
#if TEXTURED
in vec2 v_uv;
#endif
#if LIT && VERTEX_LIGHTS
in vec3 v_vertex_light;
#endif

uniform vec4 u_color;
uniform sampler2D u_texture;
uniform vec3 u_emission;
uniform float u_cutoff;
uniform float u_smoothness;
uniform vec3 u_ambient;
uniform vec3 u_camera_position;
uniform vec4 u_pl_position[4];
uniform vec4 u_pl_direction[4];
uniform vec4 u_pl_color[4];
uniform vec2 u_pl_cone[4];

out vec4 o_color;

void main() {
#if TEXTURED
    vec4 base = u_color * v_color * texture(u_texture, v_uv);
#else
    vec4 base = u_color * v_color;
#endif
#if CUTOUT
    if (base.a < u_cutoff) discard;
#endif
    vec3 rgb = base.rgb;
#if LIT
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
#if VERTEX_LIGHTS
    vec3 diffuse = u_ambient + v_vertex_light;
#else
    vec3 diffuse = u_ambient;
#endif
    vec3 specular = vec3(0.0);
#if PIXEL_LIGHTS
#if SPECULAR
    vec3 v = normalize(u_camera_position - v_world);
    float power = mix(4.0, 256.0, u_smoothness);
#endif
    for (int i = 0; i < PIXEL_LIGHTS; ++i) {
#if SUN_ONLY
        vec3 l = -u_pl_direction[i].xyz;
        vec3 c = u_pl_color[i].rgb;
#else
        vec3 l;
        vec3 c = light_at(u_pl_position[i], u_pl_direction[i], u_pl_color[i].rgb,
                          u_pl_cone[i], v_world, l);
#endif
        float lambert = max(dot(n, l), 0.0);
        diffuse += c * lambert;
#if SPECULAR
        if (lambert > 0.0)
            specular += c * pow(max(dot(n, normalize(l + v)), 0.0), power) * u_smoothness;
#endif
    }
#endif
    rgb = base.rgb * diffuse + specular;
#endif
    rgb += u_emission;
#if FOG
    rgb = apply_fog(rgb, distance(v_world, u_camera_position));
#endif
    o_color = vec4(rgb, base.a);
}
)";

// Built twice: with PANORAMA 1 the sky is the panorama texture, with 0 the colours.
// The points of the near and far planes under each corner are taken to world space here, once
// per corner: they are linear across the screen (the triangle's w is 1), so each pixel only
// divides and subtracts what the rasteriser interpolated.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 u_inverse_view_projection;
out vec4 v_near;
out vec4 v_far;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_near = u_inverse_view_projection * vec4(p, -1.0, 1.0);
    v_far = u_inverse_view_projection * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane, behind everything drawn
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec4 v_near;
in vec4 v_far;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec4 u_sun;
uniform vec3 u_sun_color;
uniform sampler2D u_panorama;
uniform vec3 u_tint;
out vec4 o_color;

const float PI = 3.14159265;

void main() {
    vec3 dir = normalize(v_far.xyz / v_far.w - v_near.xyz / v_near.w);
    vec3 c;
#if PANORAMA
    vec2 uv = vec2(atan(dir.x, dir.z) / (2.0 * PI) + 0.5, acos(clamp(-dir.y, -1.0, 1.0)) / PI);
    c = texture(u_panorama, uv).rgb * u_tint;
#else
    // Up to the top colour or down to the ground's, with one pow (both sides of a branch
    // are worked out on the software rasteriser).
    bool up = dir.y >= 0.0;
    float t = pow(up ? dir.y : min(-dir.y * 4.0, 1.0), up ? 0.6 : 0.7);
    c = mix(u_horizon, up ? u_top : u_ground, t);
#endif
    if (u_sun.w > 0.0) {
        float d = dot(dir, -u_sun.xyz);
        float edge = cos(u_sun.w);
        float disc = smoothstep(edge, mix(edge, 1.0, 0.3), d);
        float glow = pow(max(d, 0.0), 64.0) * 0.25;
        c += u_sun_color * (disc + glow);
    }
    o_color = vec4(c, 1.0);
}
)";

inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
uniform mat4 u_view_projection;
out vec4 v_color;
out vec2 v_uv;
out vec3 v_world;
void main() {
    v_color = a_color;
    v_uv = a_uv;
    v_world = a_position;
    gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(
in vec4 v_color;
in vec2 v_uv;
in vec3 v_world;
uniform vec4 u_color;
uniform sampler2D u_texture;
uniform vec3 u_camera_position;
out vec4 o_color;
void main() {
    vec4 c = u_color * v_color * texture(u_texture, v_uv);
    c.rgb = apply_fog(c.rgb, distance(v_world, u_camera_position));
    o_color = c;
}
)";

inline constexpr const char* kProjectorVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_model;
uniform mat4 u_view_projection;
uniform mat3 u_normal_matrix;
out vec3 v_world;
out vec3 v_normal;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = normalize(u_normal_matrix * a_normal);
    gl_Position = u_view_projection * world;
}
)";

// Blend modes: 0 multiply (white where nothing is projected), 1 additive, 2 alpha.
inline constexpr const char* kProjectorFragment = R"(
in vec3 v_world;
in vec3 v_normal;
uniform mat4 u_projector;
uniform vec3 u_projector_direction;
uniform vec4 u_color;
uniform sampler2D u_texture;
uniform int u_mode;
out vec4 o_color;
void main() {
    vec4 p = u_projector * vec4(v_world, 1.0);
    if (p.w <= 0.0) discard;
    vec3 ndc = p.xyz / p.w;
    if (any(greaterThan(abs(ndc), vec3(1.0)))) discard;
    if (dot(normalize(v_normal), -u_projector_direction) <= 0.0) discard;
    vec4 t = texture(u_texture, ndc.xy * 0.5 + 0.5) * u_color;
    if (u_mode == 0) o_color = vec4(mix(vec3(1.0), t.rgb, t.a), 1.0);
    else if (u_mode == 1) o_color = vec4(t.rgb * t.a, 1.0);
    else o_color = t;
}
)";

inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
uniform vec2 u_screen;
out vec4 v_color;
out vec2 v_uv;
void main() {
    v_color = a_color;
    // Textures are stored bottom row first; the 2D list counts rows from the top.
    v_uv = vec2(a_uv.x, 1.0 - a_uv.y);
    gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0,
                       1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
in vec4 v_color;
in vec2 v_uv;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = v_color * texture(u_texture, v_uv); }
)";

}  // namespace engine::gl::shaders
