/*
 * Keeps filtered copies of clips, made on first request and handed out again until a setting
 * really changes. The setters empty the cache; a source that still holds an old copy keeps it
 * alive through its shared pointer.
 */
#include "engine/audio/audio_high_pass_filter.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/biquad.h"

namespace engine {

AudioHighPassFilter::AudioHighPassFilter(float cutoff_hz, float resonance) {
    set_cutoff(cutoff_hz);
    set_resonance(resonance);
}

void AudioHighPassFilter::set_cutoff(float hz) {
    // Clamped before the comparison, so setting 30000 twice stores 22000 once and keeps the copies
    // the second time.
    const float c = std::clamp(hz, 10.0f, 22000.0f);
    if (c == cutoff_) return;
    cutoff_ = c;
    copies_.clear();
}

void AudioHighPassFilter::set_resonance(float q) {
    const float r = std::clamp(q, 0.5f, 10.0f);
    if (r == resonance_) return;
    resonance_ = r;
    copies_.clear();
}

AudioClipPtr AudioHighPassFilter::filtered(const AudioClipPtr& clip, bool looping) {
    if (!clip) return nullptr;
    // The cache holds the original only weakly, so once that clip is gone its copy is dropped
    // here, at the next request.
    std::erase_if(copies_, [](const Copy& c) { return c.source.expired(); });
    // A clip played both looped and once has two copies, because the filter treats the ends
    // differently.
    for (const Copy& c : copies_)
        if (c.clip_id == clip->id() && c.looping == looping) return c.filtered;
    Biquad filter = Biquad::high_pass(cutoff_, resonance_, clip->sample_rate());
    std::vector<float> out =
        looping ? filter.apply_looping(clip->samples()) : filter.apply(clip->samples());
    AudioClipPtr copy =
        AudioClip::create(clip->name() + " (high-pass)", clip->sample_rate(), std::move(out));
    copies_.push_back(Copy{clip->id(), looping, clip, copy});
    return copy;
}

// The source may have woken first; it looks for a filter on its own wake as well.
void AudioHighPassFilter::on_wake() {
    if (auto* source = get_component<AudioSource>()) source->filter_ = this;
}

}  // namespace engine
