/*
 * Reads the seven saved rim choices once and shows the hint object if at least one of them is 0.
 */
#include "game/garage/AnimateWheel.h"

#include "engine/prefs/prefs.h"
#include "engine/render/animation_player.h"
#include "game/common/SavedKeys.h"

void AnimateWheel::on_first_frame() {
    bool unchosen = false;
    // A missing key also reads as 0, so it counts as unchosen.
    for (int n = 1; n <= 7; ++n) unchosen |= engine::Prefs::get_int(keys::Car_Tyre(n), 0) == 0;
    if (!unchosen) return;
    engine::Node* n = animation_wheel.get();
    if (!n) return;
    n->set_active(true);
    if (auto* anim = n->get_component<engine::AnimationPlayer>()) anim->set_enabled(true);
}
