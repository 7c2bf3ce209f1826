/*
 * Passes the player's entry into a trigger on to the chain found through the node's parents, if
 * there is one.
 */
#include "game/player_car/PointCollission.h"

#include "game/player_car/PlayerTouch.h"
#include "game/player_car/PointCollection.h"

void PointCollission::on_trigger_begin(engine::Collider& other) {
    if (!player_touch::is_player(other)) return;
    if (auto* chain = node().get_component_in_parent<PointCollection>()) chain->Collect();
}
