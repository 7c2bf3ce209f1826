/*
 * Measures a moving car's progress each frame; at speed 1 or below the last value is kept.
 */
#include "game/race/MoveObj.h"

#include "game/player_car/Olvex_CarControllerV3.h"

void MoveObj::on_frame() {
    if (!targetPos) return;
    auto* car = targetPos->get_component<Olvex_CarControllerV3>();
    if (car && car->speed > 1) deltaZ = targetPos->transform().local_position().z - prePoint;
}
