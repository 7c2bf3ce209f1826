#include "game/race/Restart.h"

#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"

void Restart::on_first_frame() { Check_Restart = true; }

void Restart::on_frame() {
    if (Check_Restart) links::set_active(levelpannel, engine::Prefs::get_int(keys::Levels, 0) == 1);
    // Cleared one second after each frame: in effect one second after the first.
    if (!is_call_pending("CheckRestart")) call_later("CheckRestart", 1);
}

void Restart::CheckRestart() { Check_Restart = false; }
