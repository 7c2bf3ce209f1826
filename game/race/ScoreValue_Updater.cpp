/*
 * Advances a saved step once per first frame, then lets on_frame write the matching value and drop
 * the pending flag. A missing counter counts as 0, so the first step is 1 and writes 1400; step 5
 * writes 1550 and deletes the counter, so the next run is step 1 again.
 */
#include "game/race/ScoreValue_Updater.h"

#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"

using engine::Prefs;

int ScoreValue_Updater::UpdatedScore(int step) {
    switch (step) {
        case 1: return 1400;
        case 2: return 2200;
        case 3: return 1360;
        case 4: return 1850;
        default: return step >= 5 ? 1550 : 0;
    }
}

void ScoreValue_Updater::on_first_frame() {
    Prefs::delete_key(keys::ScoreUpdated);
    Prefs::set_int(keys::ScoreUpdated1, Prefs::get_int(keys::ScoreUpdated1, 0) + 1);
    Check_Updated_Score = true;
}

void ScoreValue_Updater::on_frame() {
    if (!Check_Updated_Score) return;
    const int step = Prefs::get_int(keys::ScoreUpdated1, 0);
    if (step < 1) return;  // stays pending
    Prefs::set_int(keys::ScoreUpdated, UpdatedScore(step));
    // The fifth step starts the cycle again.
    if (step >= 5) Prefs::delete_key(keys::ScoreUpdated1);
    Check_Updated_Score = false;
}
