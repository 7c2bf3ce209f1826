/*
 * Applies the saved level once, on the first frame.
 */
#include "game/race/nextlevelupdater.h"

#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/front_end/Career.h"

void nextlevelupdater::on_first_frame() {
    const int n = engine::Prefs::get_int(keys::CLevel, 0);
    if (!career::is_level(n)) return;
    // Level 3 shows index 2; a shorter list just ends the loop early.
    for (std::size_t i = 0; i < levels.size() && i < career::kLevelCount; ++i)
        links::set_active(levels[i], static_cast<int>(i) == n - 1);
}
