#pragma once
// What a backend renders. The engine decides everything a player hears (which sources play,
// their place in the clip, gain, pitch, where they sit around the listener); a backend only
// turns voices into sound. So every backend, including the silent one, shows the same state.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/math/mathf.h"

namespace engine {

/// A playing voice of a backend; 0 is none.
using VoiceId = std::uint32_t;

/// How a voice is heard this frame, worked out by the engine.
struct VoiceMix {
    /// Volume after mute, distance roll-off and spatial blend (the listener's volume apart).
    float gain = 1;
    /// Playback rate after the Doppler shift; the engine holds the voice instead of sending 0.
    float pitch = 1;
    /// Where the sound comes from in the listener's frame (X right, Y up, Z ahead).
    Vec3 position{0, 0, 0};
    /// 0 for a point, up to 1 for a sound heard from all round (a 2D sound).
    float spread = 1;
    bool loop = false;
    /// Held in place and silent (paused source, pitch 0, paused listener).
    bool held = false;

    bool operator==(const VoiceMix&) const = default;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// "null", "device" or "loopback".
    virtual std::string_view kind() const = 0;
    /// Starts `clip` at `offset` seconds with `mix`; 0 when no voice is free.
    virtual VoiceId start(const AudioClipPtr& clip, double offset, const VoiceMix& mix) = 0;
    /// Applies a new mix to a voice.
    virtual void update(VoiceId voice, const VoiceMix& mix) = 0;
    /// Stops a voice and frees it.
    virtual void stop(VoiceId voice) = 0;
    /// The listener's volume (0..1) applied to everything.
    virtual void set_master_gain(float gain) = 0;
    /// Brackets a frame's changes so that they are heard together.
    virtual void begin_changes() {}
    virtual void end_changes() {}
    /// Voices started and not yet stopped.
    virtual int voice_count() const = 0;
    /// Whether the mixes it is given are heard. A backend that renders nothing is still told
    /// which voices start and stop, but the engine spares itself working out and sending their
    /// mixes.
    virtual bool renders_mixes() const { return true; }
};

}  // namespace engine
