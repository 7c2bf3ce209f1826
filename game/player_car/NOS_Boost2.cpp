/*
 * Sets the pressed state of two linked pedals from code, by writing the flag in their UI
 * controllers.
 */
#include "game/player_car/NOS_Boost2.h"

#include "game/common/SceneLinks.h"
#include "game/player_car/Olvex_UIController.h"

namespace {
// A missing pedal, or one without the controller, is skipped.
void hold(const engine::Ref<engine::Node>& pedal, bool on) {
    if (engine::Node* n = pedal.get())
        if (auto* ui = n->get_component<Olvex_UIController>()) ui->pressing = on;
}
}  // namespace

void NOS_Boost2::on_first_frame() { CheckBoost = true; }

void NOS_Boost2::Boost_In() {
    CheckBoost = true;
    hold(Nos, false);
    hold(Race, false);
    links::set_active(Start_, false);
    links::set_active(End_, false);
}

void NOS_Boost2::Boost_Out() {
    hold(Race, true);
    hold(Nos, true);
    // Only the start mark comes back; nothing in this class shows End_ again.
    if (CheckBoost) links::set_active(Start_, true);
}
