/*
 * Forwards a start press to the linked level screen, if any.
 */
#include "game/front_end/StartGame.h"

#include "game/front_end/LevelScript.h"

void StartGame::startLevel() {
    if (LevelScript* screen = level.get()) screen->StartRace();
}
