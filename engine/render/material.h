#pragma once
// How a surface looks: a shader kind, a colour, a main texture with offset and scale, an
// emission colour, and a small map of named properties for the rest. Materials are shared
// objects (std::shared_ptr): every renderer holding one sees a change at once; clone() gives a
// renderer its own copy.
//
// The common property names map onto the fields: "_Color", "_TintColor" and "_BaseColor" are
// `color`; "_MainTex" and "_BaseMap" are `main_texture` with its offset and scale;
// "_EmissionColor" is `emission_color`; "_Glossiness" and "_Smoothness" are `smoothness`;
// "_Cutoff" is `cutoff`. The keyword "_EMISSION" is `emission_enabled`. Other names are kept
// in the map as they are written (the sky reads "_SkyColor", "_HorizonColor", "_GroundColor").
//
// Colours multiply: material colour x texture x vertex colour (a mesh without colours is
// white). Texture coordinates have v = 0 at the bottom row of the picture.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/math/mathf.h"
#include "engine/render/texture.h"

namespace engine {

/// What the renderer does with a surface.
enum class ShaderKind {
    Opaque,            ///< lit, depth-written
    Cutout,            ///< lit, pixels under `cutoff` alpha are dropped
    Transparent,       ///< lit, alpha-blended after the opaque pass, no depth writes
    Additive,          ///< unlit, added onto what is behind (flares, sparks, light projectors)
    Multiply,          ///< unlit, multiplies what is behind (blob shadows)
    Unlit,             ///< colour x texture only
    UnlitTransparent,  ///< unlit and alpha-blended (skid marks, smoke)
    Skybox,            ///< a sky for RenderSettings::skybox
};

/// The draw order of a kind: opaque 2000, cutout 2450, blended 3000.
int default_render_queue(ShaderKind kind);
/// True for the kinds drawn after the opaque pass, sorted back to front.
bool is_blended(ShaderKind kind);
/// True for the kinds that take lights.
bool is_lit(ShaderKind kind);

class Material {
public:
    explicit Material(ShaderKind kind = ShaderKind::Opaque, std::string name = {});

    std::string name;
    ShaderKind kind;
    Vec4 color{1, 1, 1, 1};
    /// Null draws as white.
    std::shared_ptr<Texture> main_texture;
    Vec2 texture_offset{0, 0};
    Vec2 texture_scale{1, 1};
    /// Added to the surface when `emission_enabled` (the "_EMISSION" keyword) is on.
    Vec4 emission_color{0, 0, 0, 1};
    bool emission_enabled = false;
    /// 0 (matt) .. 1 (a tight highlight).
    float smoothness = 0.0f;
    /// Alpha below which a Cutout surface is dropped.
    float cutoff = 0.5f;
    /// Draws both sides (fences seen from the road and from the field).
    bool double_sided = false;
    /// Order among materials; -1 takes the kind's default.
    int render_queue = -1;

    /// The queue this material draws in.
    int queue() const { return render_queue >= 0 ? render_queue : default_render_queue(kind); }

    /// A copy with its own values (textures stay shared).
    std::shared_ptr<Material> clone() const;

    // Properties by name (see the top of this file for the names that map onto fields).
    void set_color(std::string_view property, const Vec4& c);
    /// The colour, or (0, 0, 0, 0) when the material has no such colour.
    Vec4 get_color(std::string_view property) const;
    void set_float(std::string_view property, float v);
    float get_float(std::string_view property, float fallback = 0.0f) const;
    void set_texture(std::string_view property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> get_texture(std::string_view property) const;
    void set_texture_offset(std::string_view property, const Vec2& offset);
    Vec2 get_texture_offset(std::string_view property) const;
    void set_texture_scale(std::string_view property, const Vec2& scale);
    Vec2 get_texture_scale(std::string_view property) const;
    /// True for the mapped names and for every name written to this material.
    bool has_property(std::string_view property) const;

    void enable_keyword(std::string_view keyword);
    void disable_keyword(std::string_view keyword);
    bool is_keyword_enabled(std::string_view keyword) const;

private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vec2 offset{0, 0};
        Vec2 scale{1, 1};
    };
    TextureSlot* extra_texture(std::string_view property, bool create);
    const TextureSlot* extra_texture(std::string_view property) const;

    std::map<std::string, Vec4, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
    std::set<std::string, std::less<>> keywords_;
};

}  // namespace engine
