/*
 * Turns its object toward the target each frame; without a target the rotation stays.
 */
#include "game/race/LookPlayer.h"

void LookPlayer::on_frame() {
    engine::Node* point = lookAtPoint.get();
    if (!point) return;
    transform().look_at(point->transform().position() + offset);
}
