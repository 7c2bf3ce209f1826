/*
 * Writes a light's intensity into one material's emission colour each frame. Material() looks the
 * slot up afresh each time and gives null for a missing renderer or an index out of range, and
 * then nothing is written.
 */
#include "game/player_car/Olvex_LightEmission.h"

// Read in place each frame: the slot's own pointer, no shared copy taken.
engine::Material* Olvex_LightEmission::Material() const {
    const engine::MeshRenderer* r = lightRenderer.get();
    if (!r || materialIndex < 0 || materialIndex >= static_cast<int>(r->materials.size()))
        return nullptr;
    return r->materials[static_cast<std::size_t>(materialIndex)].get();
}

void Olvex_LightEmission::on_first_frame() {
    if (!sharedLight) sharedLight = get_component<engine::Light>();
    // Switched on once here; on_frame changes only the colour.
    if (engine::Material* m = Material()) m->enable_keyword("_EMISSION");
}

void Olvex_LightEmission::on_frame() {
    engine::Material* m = Material();
    if (!m) return;
    const engine::Light* l = sharedLight.get();
    if (!l || !l->is_active_and_enabled()) {
        m->emission_color = engine::Vec4(0, 0, 0, 1);
        return;
    }
    const engine::Vec3 c = noTexture ? engine::Vec3(1, 0, 0) : engine::Vec3(1);
    // An untextured lamp at intensity 0.6 gets (0.6, 0, 0).
    m->emission_color = engine::Vec4(c * l->intensity, 1);
}
