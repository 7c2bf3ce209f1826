/*
 * Reacts to ground triggers by clearing the jump flag, a static shared through SwitchCamera, and
 * by switching the shadow.
 */
#include "game/player_car/JumpSound.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "game/common/SceneLinks.h"
#include "game/common/Tags.h"
#include "game/race/SwitchCamera.h"

void JumpSound::on_trigger_begin(engine::Collider& other) {
    // The tag must be on the collider's own node; parents are not searched.
    if (!other.node().compare_tag(tags::Ground)) return;
    if (SwitchCamera::isJump) SwitchCamera::isJump = false;
    links::set_active(shadowObj, true);
    if (engine::AudioSource* sound = jumpSound.get()) sound->play();
}

void JumpSound::on_trigger_end(engine::Collider& other) {
    if (other.node().compare_tag(tags::Ground)) links::set_active(shadowObj, false);
}
