#pragma once
// The audio subsystem: keeps every source and listener, moves the sources' clocks on and tells
// the backend what to render.
//
// Order in a frame:
//   begin_frame  sources advance by the frame's unscaled time (held while the listener is
//                paused); clips that end stop, one-shots that end free their voices, and
//                nodes of sources removed when finished are destroyed;
//   (the game runs: play, stop, volume, pitch, poses)
//   end_frame    after the last poses of the frame (late updates, cameras): each playing
//                source's mix is worked out against the listener and sent to the backend in
//                one batch; voices of sources that stopped are freed.
// Sources that neither play nor hold a voice cost a check each per frame.

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"
#include "engine/math/mathf.h"

namespace engine {

class AudioSource;
class AudioListener;

/// The listener as sources need it in one frame.
struct ListenerFrame {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 velocity{0, 0, 0};
    bool paused = false;
    /// A world point in the listener's frame (X right, Y up, Z ahead).
    Vec3 to_local(const Vec3& world) const { return glm::inverse(rotation) * (world - position); }
};

class AudioSystem final : public Subsystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    /// The running engine's audio system, or null when it has none.
    static AudioSystem* current();

    AudioBackend& backend() { return *backend_; }
    /// Swaps the backend; whatever plays carries on in the new one from where it is.
    void set_backend(std::unique_ptr<AudioBackend> backend);

    /// The listener in use, or null.
    AudioListener* listener() const;
    /// Sources that woke and are not destroyed.
    int source_count() const { return static_cast<int>(sources_.size()); }

    void begin_frame() override;
    void end_frame() override;

    // Called by sources and listeners.
    void add(AudioSource& source);
    void remove(AudioSource& source);
    void listener_on(AudioListener& listener);
    void listener_off(AudioListener& listener);

private:
    ListenerFrame listener_frame(double dt);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;  // switched on, in order; the last is in use
    Vec3 last_listener_position_{0, 0, 0};
    Quat last_listener_rotation_{1, 0, 0, 0};
    bool has_listener_position_ = false;
    float master_gain_ = -1;
};

}  // namespace engine
