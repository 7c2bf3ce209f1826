/*
 * Turns pedal events into class-wide flags, saved values and changes to scene nodes. The gas hint
 * runs as a chain of delayed calls: the first frame schedules the start, the start schedules the
 * stop, and the stop reschedules itself until it has counted enough. Component lookups are checked
 * before use, so a node without the component skips that step.
 */
#include "game/player_car/PedalHandlers.h"

#include "engine/prefs/prefs.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animation_player.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/SavedKeys.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_UIController.h"

using engine::Prefs;

// ---- MyGasInput ------------------------------------------------------------------------------

void MyGasInput::on_first_frame() {
    ispressing = false;
    if (Prefs::get_int(keys::StartRace, 0) == 2) call_later("playAnimation", 3);
}

// Gives 0 without a player or a first clip, so the hint's stop calls then get a zero delay.
float MyGasInput::ClipLength() {
    auto* anim = get_component<engine::AnimationPlayer>();
    if (!anim || anim->clips().empty() || !anim->clips().front()) return 0;
    return anim->clips().front()->length();
}

void MyGasInput::playAnimation() {
    // The saved flag limits the hint to one showing; it is set below even when this node has no
    // animation player.
    if (Prefs::get_int(keys::FirstTime, 0) != 0) return;
    if (auto* anim = get_component<engine::AnimationPlayer>()) {
        anim->set_enabled(true);
        call_later("stopAnimation", ClipLength());
    }
    Prefs::set_int(keys::FirstTime, 1);
}

void MyGasInput::stopAnimation() {
    ++animationCounter;
    // The first two calls only wait one more clip length and the third ends the hint, so a 2 s
    // clip keeps it up for 6 s.
    if (animationCounter > 2) {
        if (auto* anim = get_component<engine::AnimationPlayer>()) anim->set_enabled(false);
        const int n = node().child_count();
        if (n > 0) node().child(n - 1)->set_active(false);
        return;
    }
    call_later("stopAnimation", ClipLength());
}

void MyGasInput::OnInput() {
    ispressing = true;
    Olvex_CarControllerV3::isBoost = true;
    // The saved control value follows the pedal only while the indicator is showing.
    if (ManualIndicator && ManualIndicator->active_in_tree()) Prefs::set_int(keys::Auto_Control, 1);
}

void MyGasInput::OnOutput() {
    ispressing = false;
    Olvex_CarControllerV3::isBoost = false;
    if (ManualIndicator && ManualIndicator->active_in_tree()) Prefs::set_int(keys::Auto_Control, 0);
}

// ---- GasAnim ---------------------------------------------------------------------------------

void GasAnim::In() {
    if (auto* anim = get_component<engine::AnimationPlayer>()) anim->play("GasAnim2");
}

void GasAnim::Out() {
    if (auto* anim = get_component<engine::AnimationPlayer>()) anim->play("GasAnim");
}

// ---- BrakePress ------------------------------------------------------------------------------

void BrakePress::In() {
    if (auto* pedal = get_component<Olvex_UIController>()) pedal->set_enabled(true);
    if (playercar) {
        static const float speeds[] = {780, 820, 860, 900, 915};
        // Choices count from 1: car 3 reads speeds[2], 860. The default 0, or anything above 5,
        // leaves the top speed alone.
        const int car = Prefs::get_int(keys::Choose_Cars, 0);
        if (car >= 1 && car <= 5) playercar->maxspeed = speeds[car - 1];
    }
    if (Handbrake) Handbrake->set_active(true);
}

void BrakePress::Out() {
    if (Handbrake) Handbrake->set_active(false);
}

// ---- ChangeTexture ---------------------------------------------------------------------------

void ChangeTexture::onDown() {
    if (carMaterial && textures.size() >= 2)
        if (auto m = carMaterial->material(4)) m->set_texture("_MainTex", textures[1]);
}

void ChangeTexture::onUp() {
    if (carMaterial && !textures.empty())
        if (auto m = carMaterial->material(4)) m->set_texture("_MainTex", textures[0]);
}
