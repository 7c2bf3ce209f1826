#pragma once
// A car's exhaust: its smoke and, when it has one, its flame with a light and a pop. While the
// car's engine is off, all of it is dark and silent; while it runs, the exhaust shows as the
// scene typed it. With the settings' `dontUseAnyParticleEffects` it removes itself.

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "game/player_car/Olvex_Settings.h"

class Olvex_CarControllerV3;

class Olvex_Exhaust : public engine::Component {
public:
    engine::Ref<Olvex_CarControllerV3> carController;
    engine::Ref<engine::ParticleSystem> particle;
    bool emission = false;
    float emissionRate = 0;
    engine::Ref<engine::ParticleSystem> flame;
    bool subEmission = false;
    float subEmissionRate = 0;
    engine::Ref<engine::Light> flameLight;
    float flameTime = 0;
    engine::Ref<engine::AudioSource> flameSource;
    engine::Vec4 flameColor{1, 0.6f, 0.2f, 1};
    engine::Vec4 boostFlameColor{0.4f, 0.6f, 1, 1};
    bool previewFlames = false;

    void on_first_frame() override;
    void on_frame() override;

private:
    Olvex_Settings& Settings() { return Olvex_Settings::Cached(settings_); }

    std::shared_ptr<Olvex_Settings> settings_;
    float flameIntensity_ = 0;
};
