/*
 * Stores the node's screen position when switched on; without a camera the last value stays.
 */
#include "game/race/anchorpositionFollow.h"

void anchorpositionFollow::on_switch_on() {
    if (mainCamera) screen_ = mainCamera->world_to_screen_point(node().transform().position());
}
