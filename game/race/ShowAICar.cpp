/*
 * Switches on the saved level's entry at wake-up; without a saved level the default 1 picks entry
 * 0.
 */
#include "game/race/ShowAICar.h"

#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"

void ShowAICar::on_wake() {
    const int n = engine::Prefs::get_int(keys::StartRace, 1);
    if (n >= 1 && n - 1 < static_cast<int>(levels.size()))
        links::set_active(levels[static_cast<std::size_t>(n - 1)], true);
}
