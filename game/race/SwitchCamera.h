#pragma once
// The jump at the end of a ramp: when the player car leaves this trigger the jump camera takes
// over for a moment and time slows to 0.1, then climbs back by 0.5 per real second from 0.3 s
// to 0.5 s of scaled time after take-off (a landing stops the climb earlier). The scale then
// stays where it is until a pedal press sets it back to 1.

#include <array>
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene.h"

class SwitchCamera : public engine::Component {
public:
    /// The chase camera.
    engine::Ref<engine::Node> OlvexCamera;
    /// The jump camera.
    engine::Ref<engine::Node> hurdleCamera;
    /// A jump is in progress (the landing trigger clears it).
    static inline bool isJump = false;
    /// False for the first 0.3 s of scaled time after take-off.
    static inline bool isNotSlowmotion = true;
    /// Take-off with the gas held, and without.
    std::array<engine::AudioClipPtr, 2> sounds;

    void on_trigger_end(engine::Collider& other) override;
    void on_frame() override;

    void setNormal();
    void switchCamera();
    void stopMotion();

    ENGINE_METHODS(SwitchCamera, setNormal, switchCamera, stopMotion)

private:
    void PlayTakeOffSound();
    /// The frame whose climb ran, so that several ramps climb once per frame between them.
    static inline std::int64_t climbedFrame_ = -1;
};
