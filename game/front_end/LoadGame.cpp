/*
 * Shares one static reference between keepers, so a live instance is switched on again instead of
 * a second being made.
 */
#include "game/front_end/LoadGame.h"

void LoadGame::on_wake() { start_routine(Keep()); }

engine::Routine LoadGame::Keep() {
    if (engine::Node* live = playInstance.get()) {
        live->set_active(true);
    } else if (playSceneObject) {
        playInstance = engine::instantiate(playSceneObject);
    }
    co_await engine::wait_frame();
}
