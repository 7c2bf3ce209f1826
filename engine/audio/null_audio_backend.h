#pragma once
// The silent backend of headless runs: it renders nothing but keeps count of its voices, so the
// engine's voice bookkeeping can be checked without a device.

#include "engine/audio/audio_backend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    std::string_view kind() const override { return "null"; }
    VoiceId start(const AudioClipPtr& clip, double offset, const VoiceMix& mix) override;
    void update(VoiceId voice, const VoiceMix& mix) override;
    void stop(VoiceId voice) override;
    void set_master_gain(float gain) override { (void)gain; }
    int voice_count() const override { return live_; }
    bool renders_mixes() const override { return false; }

private:
    VoiceId next_ = 0;
    int live_ = 0;
};

}  // namespace engine
