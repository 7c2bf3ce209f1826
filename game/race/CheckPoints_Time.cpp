/*
 * Runs the trial's countdown each frame and turns its reaching 0 into a single loss. `TickCount`
 * lowers `Seconds`, `Colour` sets the clock's look from the new value, and `trial_loss::Show`
 * fills in the result, as it does for the fence-hit countdown. `Check_Seconds` is armed on the
 * first frame and cleared after the loss.
 */
#include "game/race/CheckPoints_Time.h"

#include "engine/audio/audio_listener.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/race/ClockTick.h"

namespace trial_loss {

// Any link may be null and its step is then skipped; the audio is paused in every case.
void Show(engine::Text* name, engine::Text* loose, engine::Node* lose, engine::Node* win,
          engine::Text* level_complete, engine::Node* game_over, engine::Node* car,
          engine::Node* camera) {
    if (name) {
        name->text = "You";
        name->color = clock_tick::kYellow;
    }
    if (loose) {
        loose->text = "Lose";
        loose->color = clock_tick::kYellow;
    }
    if (lose) lose->set_active(true);
    if (win) win->set_active(false);
    if (level_complete) level_complete->text = "You   Lose";
    if (game_over) game_over->set_active(true);
    engine::AudioListener::set_pause(true);
    if (car) car->set_active(false);
    if (camera) camera->set_active(true);
}

void Colour(engine::Text* display, int seconds) {
    if (!display) return;
    if (seconds > 10) {
        display->color = clock_tick::kWhite;
        return;
    }
    display->color = clock_tick::kRed;
    if (auto* pulse = clock_tick::PulseOf(display)) pulse->set_enabled(true);
}

}  // namespace trial_loss

void CheckPoints_Time::on_first_frame() {
    engine::Prefs::delete_key(keys::PositionCheck);
    engine::Time::set_time_scale(1);
    // True lets the clock run: `Tick` takes it as `running`. It is class-wide, so each race sets
    // it again.
    timestop = true;
    Check_Seconds = true;
}

void CheckPoints_Time::on_frame() {
    clock_tick::TickCount(at, timestop, Seconds, -1, DisplayTime.get());
    // The text lags the count by one: the tick that shows "00:11" leaves `Seconds` at 10, so the
    // clock turns red while it still reads 11.
    trial_loss::Colour(DisplayTime.get(), Seconds);
    if (Seconds > 0 || !Check_Seconds) return;
    trial_loss::Show(Name.get(), Loose.get(), Lose.get(), Win.get(), Level_Complete_Text.get(),
                     GameOver.get(), Varnok.get(), Olvex_Camera.get());
    links::set_active(Track1, false);
    links::set_active(Track_Env, false);
    links::set_active(positionPanel, false);
    links::set_active(controlBtn, false);
    if (auto* pulse = clock_tick::PulseOf(DisplayTime.get())) pulse->set_enabled(false);
    Check_Seconds = false;
}
