/*
 * Stages a ramp jump: leaving the trigger swaps cameras, slows time and queues three calls that
 * end the phases, while on_frame raises the time scale between setNormal and stopMotion. The phase
 * flags are static, so all ramps share one jump.
 */
#include "game/race/SwitchCamera.h"

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/common/SceneLinks.h"
#include "game/common/Tags.h"
#include "game/player_car/PedalHandlers.h"

namespace {

constexpr float kSlowScale = 0.1f;
constexpr float kClimbPerRealSecond = 0.5f;

bool is_player(engine::Collider& c) {
    if (c.node().compare_tag(tags::Player)) return true;
    engine::RigidBody* body = c.attached_body();
    return body && body->node().compare_tag(tags::Player);
}

}  // namespace

void SwitchCamera::on_trigger_end(engine::Collider& other) {
    if (!is_player(other)) return;
    links::set_active(OlvexCamera, false);
    links::set_active(hurdleCamera, true);

    engine::Time::set_time_scale(kSlowScale);
    // The physics step follows the slow motion (0.02 s) and is left there.
    engine::Time::set_fixed_delta(engine::Time::time_scale() * 0.2f);
    isNotSlowmotion = false;
    // These delays run in scaled time: at scale 0.1 the camera returns after about 2 real seconds
    // and the climb starts after 3. It then lasts about 0.7 real seconds and ends near scale 0.46.
    call_later("setNormal", 0.3);
    call_later("switchCamera", 0.2);
    call_later("stopMotion", 0.5);
    PlayTakeOffSound();
    isJump = true;
}

void SwitchCamera::PlayTakeOffSound() {
    const engine::AudioClipPtr& clip = MyGasInput::ispressing ? sounds[0] : sounds[1];
    if (!clip) return;
    if (auto* source = get_component<engine::AudioSource>()) source->play_one_shot(clip);
}

void SwitchCamera::setNormal() { isNotSlowmotion = true; }

void SwitchCamera::switchCamera() {
    links::set_active(OlvexCamera, true);
    links::set_active(hurdleCamera, false);
}

void SwitchCamera::stopMotion() { isJump = false; }

void SwitchCamera::on_frame() {
    if (!isNotSlowmotion || !isJump) return;
    // A pause (time scale 0) is never lifted by the climb.
    const float scale = engine::Time::time_scale();
    if (scale <= 0) return;
    const std::int64_t frame = engine::Time::frame_count();
    // Each ramp gets here during a jump, and the first one claims the frame. Without this, three
    // ramps would climb at 1.5 per real second instead of 0.5.
    if (climbedFrame_ == frame) return;
    climbedFrame_ = frame;
    engine::Time::set_time_scale(
        engine::math::clamp01(scale + engine::Time::unscaled_delta() * kClimbPerRealSecond));
}
