/*
 * Changes the view distance on entry and exit through SetFar, which does nothing when the object
 * or its camera is missing.
 */
#include "game/race/PlayerEnter.h"

#include "engine/render/camera.h"
#include "game/common/SceneLinks.h"
#include "game/player_car/PlayerTouch.h"

void PlayerEnter::SetFar(float metres) {
    if (!Cam_Far) return;
    if (auto* cam = Cam_Far->get_component<engine::Camera>()) cam->far_clip = metres;
}

void PlayerEnter::on_trigger_begin(engine::Collider& other) {
    if (player_touch::is_player(other)) SetFar(1000);
}

void PlayerEnter::on_trigger_end(engine::Collider& other) {
    if (!player_touch::is_player(other)) return;
    SetFar(250);
    // Later exits repeat this without effect while the blocks are still on.
    links::set_active(City1, true);
    links::set_active(City2, true);
}
