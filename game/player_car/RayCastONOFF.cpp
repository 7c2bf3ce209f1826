/*
 * Switches two nodes by the player's trigger events, using a delayed call to hide them at the
 * start and after an exit; an unset node is skipped.
 */
#include "game/player_car/RayCastONOFF.h"

#include "game/player_car/PlayerTouch.h"

void RayCastONOFF::on_first_frame() { call_later("Hide", 0.5); }

void RayCastONOFF::Hide() {
    if (L) L->set_active(false);
    if (R) R->set_active(false);
}

void RayCastONOFF::on_trigger_begin(engine::Collider& other) {
    if (!player_touch::is_player(other)) return;
    if (L) L->set_active(true);
    if (R) R->set_active(true);
}

void RayCastONOFF::on_trigger_end(engine::Collider& other) {
    if (player_touch::is_player(other)) call_later("Hide", 1);
}
