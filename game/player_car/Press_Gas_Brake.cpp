/*
 * Moves two bars by a fixed step per frame and derives the NOS flags, the saved state and the
 * effects from them. Button handlers mostly set flags and pedal states; the frame update then acts
 * on those flags in a fixed order. The saved NOS value links two of its steps: one writes it from
 * the bar's level and the next reads it to decide whether the burn is on.
 */
#include "game/player_car/Press_Gas_Brake.h"

#include <algorithm>

#include "engine/prefs/prefs.h"
#include "engine/render/animation_player.h"
#include "engine/ui/image.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/front_end/Tutorial.h"
#include "game/player_car/CarSpeed.h"
#include "game/player_car/Olvex_UIController.h"
#include "game/race/RaceDirector.h"

using engine::Prefs;

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Presses or releases a pedal from code by writing its controller's flag; an unset node or one
// without the controller is ignored.
void hold(const engine::Ref<engine::Node>& pedal, bool on) {
    if (engine::Node* n = pedal.get())
        if (auto* ui = n->get_component<Olvex_UIController>()) ui->pressing = on;
}

void fill(const engine::Ref<engine::Image>& bar, float amount) {
    if (engine::Image* image = bar.get()) image->set_fill_amount(amount);
}

}  // namespace

void Press_Gas_Brake::SetNosFill(float amount) {
    nos_ = clamp01(amount);
    fill(NOS, nos_);
}

void Press_Gas_Brake::on_first_frame() {
    // This flag is class-wide and outlives the component, so it is lowered here and effects wait
    // for the first release of the start button.
    BoostEffect = false;
    race_ = 0;
    fill(Race, 0);
    SetNosFill(0);
}

void Press_Gas_Brake::PlayPanel(const char* clip) {
    if (engine::Node* n = RacePannel.get())
        if (auto* anim = n->get_component<engine::AnimationPlayer>()) anim->play(clip);
}

// The launch boost of every director ends with the start button's release, whichever level
// runs; the boss levels' director is cleared too, so its hand-over does not run late either.
void Press_Gas_Brake::ClearDirectorBoosts() {
    Challenge_1::CarBoost = false;
    Challenge_2::CarBoost = false;
    Challenge3::CarBoost = false;
    Challenge4::CarBoost = false;
    Challenge5::CarBoost = false;
    Challenge6::CarBoost = false;
    Challenge7::CarBoost = false;
    Challenge10::CarBoost = false;
    Tutorial::CarBoost = false;
}

void Press_Gas_Brake::In() {
    PlayPanel("RacingBarAnim2");
    hold(HandBrake, true);
    links::set_active(Nos_LoopSound, false);
    // These two flags are kept opposite, so the race bar moves one way at a time; before the first
    // press both are down and it stays at 0.
    CheckRace = false;
    CheckRace2 = true;
}

void Press_Gas_Brake::Out() {
    BoostEffect = true;
    PlayPanel("RacingBarAnim1");
    ClearDirectorBoosts();
    hold(HandBrake, false);
    links::set_active(Nos_LoopSound, false);
    CheckRace = true;
    CheckRace2 = false;
}

void Press_Gas_Brake::ShowNosEffects(bool on) {
    for (const auto& fx : NOS_Effect) links::set_active(fx, on);
    links::set_active(Speed_Particle_Effect, on);
}

void Press_Gas_Brake::NOS_IN() {
    hold(NOS_Script, true);
    for (const auto& fx : NOS_Effect) links::set_active(fx, false);
    links::set_active(Nos_LoopSound, false);
    links::set_active(Speed_Particle_Effect, false);
    NOSOUT = false;
}

void Press_Gas_Brake::NOS_OUT() {
    hold(NOS_Script, false);
    NOSOUT = true;
    if (BoostEffect) ShowNosEffects(true);
}

// Lets the pedal go but leaves NOSOUT as it is, so the bar's burning does not change.
void Press_Gas_Brake::C1() { hold(NOS_Script, false); }

void Press_Gas_Brake::on_frame() {
    // Reads the flags left by the previous frame, so a change made in the steps below reaches
    // CarSpeed one frame later.
    if (NOS_ON) CarSpeed::Check = false;
    if (NOS_FF) CarSpeed::Check = true;
    StepRaceBar();
    ShowNosState();
    BurnBar();
}

void Press_Gas_Brake::StepRaceBar() {
    if (CheckRace) race_ = clamp01(race_ + kStep);
    if (CheckRace2) race_ = clamp01(race_ - kStep);
    fill(Race, race_);
    // The exact comparison works because the clamp returns exactly 1 at the top. From empty that
    // takes about 200 frames of 0.005.
    if (race_ == 1) SetNosFill(nos_ + kStep);
}

void Press_Gas_Brake::ShowNosState() {
    auto* anim = NOS_Anim ? NOS_Anim->get_component<engine::AnimationPlayer>() : nullptr;
    if (nos_ > 0) {
        Prefs::set_int(keys::NOS, 0);
        if (anim) anim->set_enabled(true);
        links::set_active(NOS_Lock, false);
        return;
    }
    NOS_ON = false;
    NOS_FF = true;
    Prefs::set_int(keys::NOS, 1);
    if (BoostEffect) ShowNosEffects(false);
    if (anim) anim->set_enabled(false);
    links::set_active(NOS_Lock, true);
}

void Press_Gas_Brake::BurnBar() {
    if (!NOSOUT) {
        NOS_ON = false;
        NOS_FF = true;
        return;
    }
    if (Prefs::get_int(keys::NOS, 1) == 0) {
        NOS_ON = true;
        NOS_FF = false;
    }
    // With the race bar full, this step cancels the 0.005 added earlier in the frame, so the
    // charge holds about level.
    SetNosFill(nos_ - kStep);
}
