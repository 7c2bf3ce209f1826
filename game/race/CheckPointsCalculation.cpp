/*
 * Pays out a trial checkpoint when a collider of the tagged player car enters its trigger.
 * `passed` is set before any effect, so a further contact returns at once. The extra seconds go
 * straight into the trial clock's `Seconds`, and timed calls afterwards take down the banner and
 * the clock's pulse.
 */
#include "game/race/CheckPointsCalculation.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/animation_player.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "game/common/SceneLinks.h"
#include "game/common/Tags.h"
#include "game/race/CheckPoints_Time.h"
#include "game/race/ClockTick.h"

namespace {

// The player car's colliders sit on its body or below it: the tag is on the car.
bool is_player(const engine::Node& n) {
    for (const engine::Node* p = &n; p; p = p->parent())
        if (p->compare_tag(tags::Player)) return true;
    return false;
}

engine::AnimationPlayer* pulse_of(const engine::Ref<engine::Node>& n) {
    return n ? n->get_component<engine::AnimationPlayer>() : nullptr;
}

}  // namespace

void CheckPointsCalculation::on_first_frame() { call_later("HideBanner", 1); }

void CheckPointsCalculation::on_trigger_begin(engine::Collider& other) {
    if (passed || !is_player(other.node())) return;
    passed = true;
    links::set_active(CheckPoint_Show, true);
    if (engine::Text* t = ShowCheckPoints.get()) t->text = Show;
    CheckPoints_Time* trial = Timer ? Timer->get_component<CheckPoints_Time>() : nullptr;
    engine::AnimationPlayer* pulse = pulse_of(displayTime);
    // Tested before the 25 s are added: a clock at 8 pulses and then goes to 33, which would no
    // longer pass the test.
    if (trial && trial->Seconds <= 10 && pulse) {
        pulse->set_enabled(true);
        pulse->play("time_animation", 0.9f);
    }
    // `trial_loss::Colour` switches the pulse on at 10 s or less but never off, so this call is
    // what ends it after a late checkpoint.
    call_later("ResetClockPulse", 2);
    if (trial) trial->Seconds += 25;
    links::set_active(Current_CheckPoint, false);
    links::set_active(Next_CheckPoint, true);
    if (auto* p = cpParticle.get()) p->play();
    call_later("HideBanner", 1);
    if (auto* a = audio.get()) a->play();
}

void CheckPointsCalculation::HideBanner() { links::set_active(CheckPoint_Show, false); }

void CheckPointsCalculation::ResetClockPulse() { clock_tick::ResetPulse(pulse_of(displayTime)); }
