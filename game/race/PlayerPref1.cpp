/*
 * Writes 1 under Key when the player enters; repeated entries write the same value.
 */
#include "game/race/PlayerPref1.h"

#include "engine/prefs/prefs.h"
#include "game/player_car/PlayerTouch.h"

void PlayerPref1::on_trigger_begin(engine::Collider& other) {
    if (Key.empty() || !player_touch::is_player(other)) return;
    engine::Prefs::set_int(Key, 1);
}
