/*
 * Derives the shared road direction from the saved level number on the first frame.
 */
#include "game/race/AnimateTesture.h"

#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"

void AnimateTesture::on_first_frame() {
    const int level = engine::Prefs::get_int(keys::StartRace, 0);
    roadDirection = level == 3 || level == 9 ? 1 : -1;
    isRoadSpeed = true;
}
