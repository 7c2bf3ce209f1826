/*
 * Builds a new node and source on each call and sets the source up fully before playing it.
 * Nothing looks for an earlier source of the same name, so a caller that wants to share one must
 * search for it first, as Olvex_Light does for its indicator sound.
 */
#include "game/player_car/Olvex_CreateAudioSource.h"

#include "engine/audio/audio_high_pass_filter.h"

engine::AudioSource* Olvex_CreateAudioSource::NewAudioSource(
    engine::Node& owner, const std::string& name, float minDistance, float maxDistance,
    float volume, engine::AudioClipPtr clip, bool loop, bool playNow, bool removeWhenFinished) {
    // The holder is found by name, so later calls for the same owner reuse it.
    engine::Node* holder = owner.find_child("All Audio Sources");
    if (!holder) holder = &engine::create_node("All Audio Sources", &owner);
    engine::Node& n = engine::create_node(name, holder);
    n.transform().set_position_and_rotation(owner.transform().position(),
                                            owner.transform().rotation());
    auto& source = n.add_component<engine::AudioSource>();
    source.set_min_distance(minDistance);
    source.set_max_distance(maxDistance);
    source.set_volume(volume);
    source.set_clip(std::move(clip));
    source.set_loop(loop);
    source.set_doppler_level(0.5f);
    source.set_spatial_blend(minDistance == 0 && maxDistance == 0 ? 0.0f : 1.0f);
    if (playNow) source.play();
    if (removeWhenFinished) {
        if (source.clip()) {
            source.set_remove_node_when_finished(true);
        } else {
            engine::destroy(n);
        }
    }
    return &source;
}

// NewAudioSource gives each source its own node, so a filter added there stays apart from the
// owner's other sources.
void Olvex_CreateAudioSource::NewHighPassFilter(engine::AudioSource& source, float cutoff,
                                                float resonance) {
    source.node().add_component<engine::AudioHighPassFilter>(cutoff, resonance);
}
