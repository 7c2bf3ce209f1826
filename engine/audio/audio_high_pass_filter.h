#pragma once
// A high-pass filter on the sound source of its node. OpenAL's filters have no cut-off
// frequency, so the filter renders a filtered copy of each clip the source plays (a biquad over
// the samples) and the source plays the copy. A copy is made again only when the clip, the
// cut-off or the resonance changes; a looping clip is filtered as a loop, so its seam stays
// smooth.

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioHighPassFilter : public Component {
public:
    AudioHighPassFilter() = default;
    AudioHighPassFilter(float cutoff_hz, float resonance);

    /// The corner frequency in hertz, 10..22000 (kept below each clip's Nyquist frequency).
    float cutoff() const { return cutoff_; }
    void set_cutoff(float hz);
    /// The Q of the corner, 0.5..10: 1 is nearly flat, 10 rings at the cut-off.
    float resonance() const { return resonance_; }
    void set_resonance(float q);

    /// `clip` as this filter lets it through (the same copy until something changes).
    AudioClipPtr filtered(const AudioClipPtr& clip, bool looping);

    void on_wake() override;

private:
    struct Copy {
        std::uint64_t clip_id = 0;
        bool looping = false;
        std::weak_ptr<AudioClip> source;
        AudioClipPtr filtered;
    };

    float cutoff_ = 5000;
    float resonance_ = 1;
    std::vector<Copy> copies_;
};

}  // namespace engine
