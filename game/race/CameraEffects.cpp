/*
 * Switches the first entry of each effect list in opposite ways: a saved "CLevel2" of 15 still
 * shows the camera effect, 16 the play effect.
 */
#include "game/race/CameraEffects.h"

#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/front_end/Career.h"

void CameraEffects::playGame() {
    const bool all_won = engine::Prefs::get_int(keys::CLevel2, 0) > career::kLevelCount;
    if (!cameraEffects.empty()) links::set_active(cameraEffects.front(), !all_won);
    if (!playEffects.empty()) links::set_active(playEffects.front(), all_won);
}
