/*
 * Turns Target off on the player's entry; nothing here turns it on again.
 */
#include "game/race/ObjectDeactivator.h"

#include "game/common/SceneLinks.h"
#include "game/player_car/PlayerTouch.h"

void ObjectDeactivator::on_trigger_begin(engine::Collider& other) {
    if (player_touch::is_player(other)) links::set_active(Target, false);
}
