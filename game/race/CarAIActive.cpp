/*
 * Shows the opponent first and enables its Olvex_AICarController in a delayed step, which does
 * nothing if the node is gone.
 */
#include "game/race/CarAIActive.h"

#include "game/common/SceneLinks.h"
#include "game/player_car/Olvex_AICarController.h"

void CarAIActive::on_first_frame() {
    links::set_active(AICar, true);
    call_later("ActiveAI", Time);
}

void CarAIActive::ActiveAI() {
    engine::Node* car = AICar.get();
    if (!car) return;
    if (auto* driver = car->get_component<Olvex_AICarController>()) driver->set_enabled(true);
}
