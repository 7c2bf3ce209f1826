/*
 * Stores a material's look and gives access to it by property name. Each setter and getter first
 * tests the name against the common ones, which live in plain fields, and otherwise uses a map for
 * that value type. A write through one alias is therefore read back through the others, and code
 * that touches the field directly sees the same value. Reading an unknown name gives a default and
 * adds nothing to the maps.
 */
#include "engine/render/material.h"

namespace engine {
namespace {

bool is_any(std::string_view name, std::initializer_list<std::string_view> names) {
    for (auto n : names)
        if (n == name) return true;
    return false;
}
bool is_main_color(std::string_view p) { return is_any(p, {"_Color", "_TintColor", "_BaseColor"}); }
bool is_main_texture(std::string_view p) { return is_any(p, {"_MainTex", "_BaseMap"}); }
bool is_emission_color(std::string_view p) { return p == "_EmissionColor"; }
bool is_smoothness(std::string_view p) { return is_any(p, {"_Glossiness", "_Smoothness"}); }
bool is_cutoff(std::string_view p) { return p == "_Cutoff"; }
constexpr std::string_view kEmissionKeyword = "_EMISSION";

}  // namespace

// Transparent, Additive, Multiply and UnlitTransparent fall to the default case, as would a kind
// added later without its own case.
int default_render_queue(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Opaque:
        case ShaderKind::Unlit: return 2000;
        case ShaderKind::Cutout: return 2450;
        case ShaderKind::Skybox: return 1000;
        default: return 3000;
    }
}

bool is_blended(ShaderKind kind) {
    return kind == ShaderKind::Transparent || kind == ShaderKind::Additive ||
           kind == ShaderKind::Multiply || kind == ShaderKind::UnlitTransparent;
}

bool is_lit(ShaderKind kind) {
    return kind == ShaderKind::Opaque || kind == ShaderKind::Cutout ||
           kind == ShaderKind::Transparent;
}

Material::Material(ShaderKind k, std::string n) : name(std::move(n)), kind(k) {}

// The implicit copy constructor copies the maps and keywords by value but only the pointers to
// textures, so repainting a shared texture shows in both materials.
std::shared_ptr<Material> Material::clone() const { return std::make_shared<Material>(*this); }

void Material::set_color(std::string_view p, const Vec4& c) {
    if (is_main_color(p)) {
        color = c;
    } else if (is_emission_color(p)) {
        emission_color = c;
    } else {
        colors_.insert_or_assign(std::string(p), c);
    }
}

Vec4 Material::get_color(std::string_view p) const {
    if (is_main_color(p)) return color;
    if (is_emission_color(p)) return emission_color;
    // The map's std::less<> compares a string_view directly, so a lookup builds no std::string;
    // only writes do.
    auto it = colors_.find(p);
    return it == colors_.end() ? Vec4(0) : it->second;
}

void Material::set_float(std::string_view p, float v) {
    if (is_smoothness(p)) {
        smoothness = v;
    } else if (is_cutoff(p)) {
        cutoff = v;
    } else {
        floats_.insert_or_assign(std::string(p), v);
    }
}

float Material::get_float(std::string_view p, float fallback) const {
    if (is_smoothness(p)) return smoothness;
    if (is_cutoff(p)) return cutoff;
    auto it = floats_.find(p);
    return it == floats_.end() ? fallback : it->second;
}

Material::TextureSlot* Material::extra_texture(std::string_view p, bool create) {
    auto it = textures_.find(p);
    if (it != textures_.end()) return &it->second;
    if (!create) return nullptr;
    // A new slot starts with no texture, offset 0 and scale 1, so offset, scale and texture can be
    // set in any order.
    return &textures_.emplace(std::string(p), TextureSlot{}).first->second;
}

const Material::TextureSlot* Material::extra_texture(std::string_view p) const {
    auto it = textures_.find(p);
    return it == textures_.end() ? nullptr : &it->second;
}

void Material::set_texture(std::string_view p, std::shared_ptr<Texture> texture) {
    if (is_main_texture(p)) {
        main_texture = std::move(texture);
    } else {
        extra_texture(p, true)->texture = std::move(texture);
    }
}

std::shared_ptr<Texture> Material::get_texture(std::string_view p) const {
    if (is_main_texture(p)) return main_texture;
    const TextureSlot* slot = extra_texture(p);
    // Null also when the slot exists only because an offset or scale was set.
    return slot ? slot->texture : nullptr;
}

void Material::set_texture_offset(std::string_view p, const Vec2& offset) {
    if (is_main_texture(p)) {
        texture_offset = offset;
    } else {
        extra_texture(p, true)->offset = offset;
    }
}

Vec2 Material::get_texture_offset(std::string_view p) const {
    if (is_main_texture(p)) return texture_offset;
    const TextureSlot* slot = extra_texture(p);
    return slot ? slot->offset : Vec2(0);
}

void Material::set_texture_scale(std::string_view p, const Vec2& scale) {
    if (is_main_texture(p)) {
        texture_scale = scale;
    } else {
        extra_texture(p, true)->scale = scale;
    }
}

Vec2 Material::get_texture_scale(std::string_view p) const {
    if (is_main_texture(p)) return texture_scale;
    const TextureSlot* slot = extra_texture(p);
    // The fallback of 1 matches a new slot's scale, so an unset name reads as untiled.
    return slot ? slot->scale : Vec2(1);
}

// Mapped names count as present even if never set, whatever the shader kind. For other names,
// setting just an offset or a null texture is enough, since either creates the slot.
bool Material::has_property(std::string_view p) const {
    return is_main_color(p) || is_main_texture(p) || is_emission_color(p) || is_smoothness(p) ||
           is_cutoff(p) || colors_.contains(p) || floats_.contains(p) || textures_.contains(p);
}

void Material::enable_keyword(std::string_view k) {
    // The emission keyword is kept both as the field and in the set; the field is the one that
    // answers queries.
    if (k == kEmissionKeyword) emission_enabled = true;
    keywords_.insert(std::string(k));
}

void Material::disable_keyword(std::string_view k) {
    if (k == kEmissionKeyword) emission_enabled = false;
    // Erases by iterator because find accepts the view as it is; a keyword that was never enabled
    // is left alone.
    auto it = keywords_.find(k);
    if (it != keywords_.end()) keywords_.erase(it);
}

bool Material::is_keyword_enabled(std::string_view k) const {
    // Reads the field, so setting emission_enabled directly changes the answer without a call to
    // enable_keyword or disable_keyword.
    if (k == kEmissionKeyword) return emission_enabled;
    return keywords_.contains(k);
}

}  // namespace engine
