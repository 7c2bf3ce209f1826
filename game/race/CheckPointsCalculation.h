#pragma once
// One checkpoint of the time trial. The player car passing it shows the checkpoint banner,
// gives the trial clock 25 s more (pulsing the clock from 90 % when it was at 10 s or less),
// hides this checkpoint and shows the next, so they are passed in order.
//
// A checkpoint pays once: a second pass (the car reversing through it while it is still shown,
// or its trigger touched twice in one pass) adds nothing.

#include <string>

#include "engine/core/scene.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class Text;
}  // namespace engine

class CheckPointsCalculation : public engine::Component {
public:
    engine::Ref<engine::Text> ShowCheckPoints;
    /// The checkpoint count text shown on the banner ("2/5").
    std::string Show;
    /// The checkpoint banner.
    engine::Ref<engine::Node> CheckPoint_Show;
    /// The node holding the trial clock.
    engine::Ref<engine::Node> Timer;
    /// The node whose animator pulses the clock.
    engine::Ref<engine::Node> displayTime;
    engine::Ref<engine::Node> Current_CheckPoint;
    engine::Ref<engine::Node> Next_CheckPoint;
    engine::Ref<engine::ParticleSystem> cpParticle;
    engine::Ref<engine::AudioSource> audio;

    /// This checkpoint has paid its seconds.
    bool passed = false;

    void on_first_frame() override;
    void on_trigger_begin(engine::Collider& other) override;

    // Timed steps.
    void HideBanner();
    void ResetClockPulse();

    ENGINE_METHODS(CheckPointsCalculation, HideBanner, ResetClockPulse)
};
