#pragma once
// Makes a lamp's glass glow with its light: the emission of one material of the lamp's
// renderer follows the light's intensity (red on an untextured lamp, white otherwise), and
// goes dark while the light is off.

#include "engine/core/scene.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

class Olvex_LightEmission : public engine::Component {
public:
    engine::Ref<engine::Light> sharedLight;
    engine::Ref<engine::MeshRenderer> lightRenderer;
    int materialIndex = 0;
    bool noTexture = false;

    void on_first_frame() override;
    void on_frame() override;

private:
    engine::Material* Material() const;
};
