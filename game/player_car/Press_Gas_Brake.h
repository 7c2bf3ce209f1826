#pragma once
// The start bar and NOS bar of the challenge levels. The race bar rises after each release of
// the start button (Out) and falls after each press (In); while it is full it pours into the
// NOS bar, which drains while NOSOUT is set. "NOS" is saved 1 while the NOS bar is empty and 0
// while it holds charge. Every frame, in this order:
//   a. NOS_ON holds CarSpeed back, NOS_FF lets it restore the car's base top speed;
//   b. the race bar steps (and a full one fills the NOS bar);
//   c. the NOS bar's state is saved and shown (lock, animation, effects);
//   d. a released NOS button burns the bar while it holds charge.
// The bars step per frame and are clamped to 0..1 after each step, so both ends are reached.

#include <vector>

#include "engine/core/scene.h"

namespace engine {
class Image;
}

class Press_Gas_Brake : public engine::Component {
public:
    /// NOS visual effects are allowed.
    static inline bool BoostEffect = false;
    /// The NOS may burn the bar; Resume clears it.
    static inline bool NOSOUT = false;
    /// What each bar steps by in a frame.
    static constexpr float kStep = 0.005f;

    engine::Ref<engine::Image> Race;
    engine::Ref<engine::Image> NOS;
    engine::Ref<engine::Node> Speed_Particle_Effect;
    engine::Ref<engine::Node> Nos_LoopSound;
    engine::Ref<engine::Node> NOS_Lock;
    /// The object whose animation player runs while the NOS bar holds charge.
    engine::Ref<engine::Node> NOS_Anim;
    std::vector<engine::Ref<engine::Node>> NOS_Effect;
    /// The NOS pedal (an Olvex_UIController on it).
    engine::Ref<engine::Node> NOS_Script;
    /// The pedal the start button holds.
    engine::Ref<engine::Node> HandBrake;
    /// Plays "RacingBarAnim1" on release and "RacingBarAnim2" on press.
    engine::Ref<engine::Node> RacePannel;

    bool CheckRace = false;
    bool CheckRace2 = false;
    bool NOS_ON = false;
    bool NOS_FF = false;

    /// The bars' fills, 0..1.
    float RaceFill() const { return race_; }
    float NosFill() const { return nos_; }
    /// Sets the NOS bar (clamped), as a full race bar or a test would.
    void SetNosFill(float fill);

    void In();
    void Out();
    void NOS_IN();
    void NOS_OUT();
    void C1();

    void on_first_frame() override;
    void on_frame() override;

    ENGINE_METHODS(Press_Gas_Brake, In, Out, NOS_IN, NOS_OUT, C1)

private:
    void StepRaceBar();
    void ShowNosState();
    void BurnBar();
    void ShowNosEffects(bool on);
    void PlayPanel(const char* clip);
    void ClearDirectorBoosts();
    float race_ = 0;
    float nos_ = 0;
};
