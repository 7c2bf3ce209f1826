/*
 * Gates smoke, flame, flame light and flame sound by whether the car's engine runs. on_first_frame
 * finds the parts and records their starting state, which on_frame then combines with the engine
 * state. That record must come first, because on_frame overwrites the same emission flags and
 * light intensity.
 */
#include "game/player_car/Olvex_Exhaust.h"

#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_CreateAudioSource.h"

void Olvex_Exhaust::on_first_frame() {
    if (Settings().dontUseAnyParticleEffects) {
        engine::destroy(node());
        return;
    }
    // References already set are kept; the lookups only fill the empty ones.
    if (!carController) carController = get_component_in_parent<Olvex_CarControllerV3>();
    if (!particle) particle = get_component<engine::ParticleSystem>();
    // What the scene typed is what a running engine shows.
    if (particle) {
        emission = particle->emission_enabled;
        emissionRate = particle->rate_over_time;
    }
    if (!flame) return;
    subEmission = flame->emission_enabled;
    subEmissionRate = flame->rate_over_time;
    if (!flameLight) flameLight = flame->node().get_component_in_children<engine::Light>(true);
    if (flameLight) {
        // Kept apart from the light, whose own intensity drops to 0 while the engine is off.
        flameIntensity_ = flameLight->intensity;
        flameLight->render_mode = Settings().useLightsAsVertexLights
                                      ? engine::LightRenderMode::ForceVertex
                                      : engine::LightRenderMode::ForcePixel;
    }
    const auto& clips = Settings().exhaustFlameClips;
    // Made without playing; with no clips in the settings the source has a null clip.
    flameSource = Olvex_CreateAudioSource::NewAudioSource(node(), "Exhaust Flame AudioSource", 10,
                                                          25, 1, clips.empty() ? nullptr : clips[0],
                                                          false, false, false);
}

void Olvex_Exhaust::on_frame() {
    const Olvex_CarControllerV3* car = carController.get();
    if (!car) return;
    const bool running = car->engineRunning;
    // A system recorded as not emitting stays off even with the engine running.
    if (particle) particle->emission_enabled = running && emission;
    if (flame) flame->emission_enabled = running && subEmission;
    if (flameLight) flameLight->intensity = running ? flameIntensity_ : 0;
    if (!running && flameSource && flameSource->is_playing()) flameSource->stop();
}
