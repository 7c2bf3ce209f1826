#pragma once
// The surface program in variants, one per combination of what a draw needs: lit or not, a
// texture or white, cut-out pixels, specular highlights, pixel and vertex lights, and the fog's
// mode. The software rasteriser runs both sides of every branch, masked, so one program that
// tests uniforms for all of these pays for all of them on every pixel; a variant leaves out
// what its draws never use (and the varyings that would carry it). Each is built the first time
// a draw needs it.

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

#include "engine/render/gl/program.h"

namespace engine::gl {

struct FogUniforms {
    GLint fog = -1, fog_color = -1;
};
struct LightUniforms {
    GLint position = -1, direction = -1, color = -1, cone = -1;
};
struct SurfaceUniforms {
    GLint model = -1, view_projection = -1, normal_matrix = -1, uv_transform = -1, color = -1,
          emission = -1, cutoff = -1, smoothness = -1, ambient = -1, camera_position = -1,
          texture = -1;
    FogUniforms fog;
    /// Per pixel, per vertex.
    LightUniforms lights[2];
};

/// What one draw needs of the surface program.
struct SurfaceVariant {
    bool lit = false;
    bool textured = false;
    bool cutout = false;
    bool specular = false;
    /// Lights worked out per pixel and per vertex, 0 to 4 each: the variant's loops run a fixed
    /// number of times, which the shader compiler unrolls into plain reads of the uniforms.
    int pixel_lights = 0;
    /// Every pixel light is directional: no distance or cone to work out per pixel.
    bool sun_only = false;
    int vertex_lights = 0;
    /// 0 none, 1 linear, 2 exponential, 3 squared.
    int fog = 0;

    int key() const;
};

class SurfacePrograms {
public:
    struct Entry {
        std::unique_ptr<Program> program;
        SurfaceUniforms at;
        bool failed = false;
    };
    /// The program of `v`, built now if it was not yet; null when it does not build.
    Entry* get(const SurfaceVariant& v);
    /// Builds the plainest variant, so a driver that cannot build the program at all is found
    /// when the backend starts.
    bool check();

private:
    std::unordered_map<int, Entry> entries_;
};

}  // namespace engine::gl
