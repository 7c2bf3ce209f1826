#include "game/front_end/LevelsLockCode.h"

#include <algorithm>

#include "engine/device/device.h"
#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/front_end/Career.h"
#include "game/front_end/LevelScript.h"
#include "game/race/ButtonsCode.h"

using engine::Prefs;

void LevelsLockCode::on_wake() {
    if (ButtonsCode::isLevelReStart) {
        ButtonsCode::isLevelReStart = false;
        links::set_active(LevelGUI, false);
        links::set_active(levelSelectionOption, false);
        call_later("waitForLoad", 1);
        return;
    }
    links::set_active(LevelGUI, true);
    links::set_active(startAnimation, false);
}

void LevelsLockCode::on_first_frame() {
    checkLevels = true;
    if (Prefs::get_int(keys::Finish, 0) != 1) Prefs::delete_key(keys::Count_Challenges);
    setLock();
}

// "CLevel2" is a saved value: past the last level there is nothing more to unlock, so a
// corrupted count never writes more than the sixteen keys.
void LevelsLockCode::setLock() {
    const int last = std::min(Prefs::get_int(keys::CLevel2, 1), career::kAllLevelsWon);
    for (int i = 1; i <= last; ++i) Prefs::set_int(keys::Locke(i), 1);
}

void LevelsLockCode::on_frame() {
    if (!checkLevels) return;
    RefreshLocks();
    checkLevels = false;
}

void LevelsLockCode::RefreshLocks() {
    if (Prefs::get_int(keys::Finish, 0) == 1) {
        for (auto& lock : Lock) links::set_active(lock, false);
        return;
    }
    for (int n = 2; n <= career::kLevelCount; ++n) {
        if (Prefs::get_int(keys::Locke(n), 0) != 1) continue;
        Prefs::set_int(keys::Count_Challenges, Prefs::get_int(keys::Count_Challenges, 0) + 1);
        const auto index = static_cast<std::size_t>(n - 2);
        if (index < Lock.size()) links::set_active(Lock[index], false);
    }
}

void LevelsLockCode::waitForLoad() {
    LevelScript* level = sl.get();
    // No race was selected (a fresh store, or every level won): show the list rather than
    // leave the player in front of an empty screen.
    if (!level || !career::is_level(Prefs::get_int(keys::StartRace, 0))) {
        ShowLevelList();
        return;
    }
    level->StartRace();
}

void LevelsLockCode::ShowLevelList() {
    links::set_active(LevelGUI, true);
    links::set_active(levelSelectionOption, true);
    links::set_active(startAnimation, false);
}

void LevelsLockCode::Free_Cash() {
    const bool online = engine::Device::reachability() != engine::Reachability::NotReachable;
    links::set_active(online ? FreeCash_Pannel : InternetAvaliability, true);
}

void LevelsLockCode::FreeCash_Close() { links::set_active(FreeCash_Pannel, false); }

void LevelsLockCode::T1() { checkLevels = false; }
