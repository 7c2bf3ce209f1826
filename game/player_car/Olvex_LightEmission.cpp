#include "game/player_car/Olvex_LightEmission.h"

std::shared_ptr<engine::Material> Olvex_LightEmission::Material() const {
    if (!lightRenderer || materialIndex < 0 ||
        materialIndex >= static_cast<int>(lightRenderer->materials.size()))
        return nullptr;
    return lightRenderer->material(materialIndex);
}

void Olvex_LightEmission::on_first_frame() {
    if (!sharedLight) sharedLight = get_component<engine::Light>();
    if (auto m = Material()) m->enable_keyword("_EMISSION");
}

void Olvex_LightEmission::on_frame() {
    auto m = Material();
    if (!m) return;
    const engine::Light* l = sharedLight.get();
    if (!l || !l->is_active_and_enabled()) {
        m->emission_color = engine::Vec4(0, 0, 0, 1);
        return;
    }
    const engine::Vec3 c = noTexture ? engine::Vec3(1, 0, 0) : engine::Vec3(1);
    m->emission_color = engine::Vec4(c * l->intensity, 1);
}
