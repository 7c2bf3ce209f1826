/*
 * Overwrites four saved career keys, on its first frame and whenever startGame is called, whatever
 * they held.
 */
#include "game/front_end/StartGameScript.h"

#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"

void StartGameScript::startGame() {
    engine::Prefs::set_int(keys::Play_Level, 1);
    engine::Prefs::set_int(keys::next_level, 0);
    engine::Prefs::set_int(keys::Restart1, 0);
    engine::Prefs::set_int(keys::StartRace, 1);
}
