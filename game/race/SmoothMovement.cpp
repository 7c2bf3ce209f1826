/*
 * Glides a node towards a target while switched on. Switching on stores the world position that
 * switching off puts back; the rotation is left as the glide turned it.
 */
#include "game/race/SmoothMovement.h"

#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"

void SmoothMovement::on_switch_on() {
    pos = node().transform().position();
    IsAnim = true;
    if (audio) audio->play();
    call_later("ShowHideImage", 3);
    // Only levels with an entry are shown (a level number below 1 has none).
    const int n = engine::Prefs::get_int(keys::StartRace, 1);
    if (n >= 1 && n - 1 < static_cast<int>(levels.size()))
        links::set_active(levels[static_cast<std::size_t>(n - 1)], true);
}

void SmoothMovement::ShowHideImage() { links::set_active(hideImage, true); }

void SmoothMovement::on_frame() {
    if (!IsAnim || !TargetPoint) return;
    engine::Transform& t = node().transform();
    const engine::Transform& goal = TargetPoint->transform();
    // The share grows with the frame time: at speed 1.5 a 0.02 s frame closes 0.03 of the
    // remaining way.
    const float f = static_cast<float>(engine::Time::delta()) * speed;
    t.set_local_position(engine::math::lerp(t.local_position(), goal.local_position(), f));
    // Turned after the move, so that the aim fits this frame's position.
    if (lookAtPoint) {
        t.look_at(lookAtPoint->transform().position());
    } else {
        t.set_local_rotation(engine::math::slerp(t.local_rotation(), goal.local_rotation(), f));
    }
}

void SmoothMovement::on_switch_off() {
    IsAnim = false;
    node().transform().set_position(pos);
}
