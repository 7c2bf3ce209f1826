#pragma once
// The backend that renders through OpenAL Soft: to the sound device a player hears, or to the
// loopback device, which mixes into our own buffer on demand (deterministic; tests listen with
// it). The OpenAL types stay inside the source file.

#include <memory>
#include <span>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine {

class OpenAlBackend final : public AudioBackend {
public:
    /// Opens the default output device; null when none opens (no sound card), with the reason
    /// in `why`. The sound system's chatter on stderr while probing is kept out of the log.
    static std::unique_ptr<OpenAlBackend> open_device(std::string* why = nullptr);
    /// Opens a loopback device that renders stereo float frames at `sample_rate`; null when the
    /// library lacks the loopback extension.
    static std::unique_ptr<OpenAlBackend> open_loopback(int sample_rate = 44100);
    ~OpenAlBackend() override;

    std::string_view kind() const override;
    VoiceId start(const AudioClipPtr& clip, double offset, const VoiceMix& mix) override;
    void update(VoiceId voice, const VoiceMix& mix) override;
    void stop(VoiceId voice) override;
    void set_master_gain(float gain) override;
    void begin_changes() override;
    void end_changes() override;
    int voice_count() const override;

    /// Output frames per second.
    int sample_rate() const;
    /// Loopback only: mixes the next `out.size() / 2` stereo frames, interleaved left, right.
    void render(std::span<float> out);
    /// Clips uploaded and still held (a clip's copy goes once the clip is gone).
    int buffer_count() const;

    struct Impl;

private:
    explicit OpenAlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
