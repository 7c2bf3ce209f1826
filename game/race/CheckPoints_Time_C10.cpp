/*
 * Counts the fence-hit level down and shows the loss from either of two triggers. The class-wide
 * `Check_GameOver` is handled first and lowered again; the count reaching 0 is handled after the
 * tick and guarded by `Check_Seconds`. Neither trigger disarms the other.
 */
#include "game/race/CheckPoints_Time_C10.h"

#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/race/CheckPoints_Time.h"
#include "game/race/ClockTick.h"
#include "game/race/CountUpClocks.h"

using engine::Prefs;

void CheckPoints_Time_C10::on_first_frame() {
    // Goes up at each start of the level, not at each loss.
    Prefs::set_int(keys::deathCount, Prefs::get_int(keys::deathCount, 0) + 1);
    // The flag is static and outlives the scene; left raised, it would end the new race on its
    // first frame.
    Check_GameOver = false;
    Prefs::delete_key(keys::PositionCheck);
    engine::Time::set_time_scale(1);
    timestop = true;
    Check_Seconds = true;
}

void CheckPoints_Time_C10::ShowLoss() {
    trial_loss::Show(Name.get(), Loose.get(), Lose.get(), Win.get(), Level_Complete_Text.get(),
                     GameOver.get(), Varnok.get(), Olvex_Camera.get());
    links::set_active(Track1, false);
    links::set_active(Track_Env, false);
    // The lap clock is looked up on this component's own node.
    if (auto* lap_clock = get_component<CompleteTime>()) lap_clock->set_enabled(false);
}

void CheckPoints_Time_C10::on_frame() {
    if (Check_GameOver) {
        ShowLoss();
        links::set_active(controllerBtn, false);
        links::set_active(mapObj, false);
        Check_GameOver = false;
    }
    clock_tick::TickCount(at, timestop, Seconds, -1, DisplayTime.get());
    if (engine::Text* t = DisplayTime.get())
        t->color = Seconds > 10 ? clock_tick::kWhite : clock_tick::kRed;
    if (Seconds <= 0 && Check_Seconds) {
        ShowLoss();
        Check_Seconds = false;
    }
}
