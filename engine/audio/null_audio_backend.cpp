/*
 * Hands out nonzero voice ids and counts starts against stops, ignoring offsets and mixes.
 */
#include "engine/audio/null_audio_backend.h"

namespace engine {

VoiceId NullAudioBackend::start(const AudioClipPtr& clip, double offset, const VoiceMix& mix) {
    (void)offset;
    (void)mix;
    if (!clip) return 0;
    ++live_;
    // Zero means no voice, so a wrapped counter skips it.
    return ++next_ == 0 ? ++next_ : next_;
}

void NullAudioBackend::update(VoiceId voice, const VoiceMix& mix) {
    (void)voice;
    (void)mix;
}

void NullAudioBackend::stop(VoiceId voice) {
    if (voice != 0 && live_ > 0) --live_;
}

}  // namespace engine
