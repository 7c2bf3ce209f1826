/*
 * Changes drag on the body of the linked `myPlayer`; the entering collider only decides whether
 * the event counts. Both values are fixed, so no earlier drag is remembered.
 */
#include "game/player_car/MyTurnZone.h"

#include "engine/physics/rigid_body.h"
#include "game/player_car/PlayerTouch.h"

void MyTurnZone::SetDrag(float drag) {
    if (!myPlayer) return;
    if (auto* body = myPlayer->get_component<engine::RigidBody>()) body->set_drag(drag);
}

void MyTurnZone::on_trigger_begin(engine::Collider& other) {
    if (player_touch::is_player(other)) SetDrag(0.7f);
}

void MyTurnZone::on_trigger_end(engine::Collider& other) {
    if (player_touch::is_player(other)) SetDrag(0.05f);
}
