#pragma once
// Makes the car's sound sources: each on its own node under the owner's "All Audio Sources".

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"

class Olvex_CreateAudioSource {
public:
    /// A new source on a node named `name` at the owner's pose, under the owner's child "All
    /// Audio Sources" (made when missing). Doppler 0.5; full 3D, or flat 2D when both distances
    /// are 0. With `removeWhenFinished` the node goes when the clip ends (at once without one).
    static engine::AudioSource* NewAudioSource(engine::Node& owner, const std::string& name,
                                               float minDistance, float maxDistance, float volume,
                                               engine::AudioClipPtr clip, bool loop, bool playNow,
                                               bool removeWhenFinished);
    /// Adds a high-pass filter to the source's node.
    static void NewHighPassFilter(engine::AudioSource& source, float cutoff, float resonance);
};
