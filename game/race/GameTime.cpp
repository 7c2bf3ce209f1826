/*
 * Passes the stop flag and the remaining seconds to the tick helper each frame, then tests whether
 * the time has run out. The running clock registers itself on its first frame, which is what lets
 * static callers read the race time.
 */
#include "game/race/GameTime.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/common/SceneLinks.h"
#include "game/race/AnimateTesture.h"
#include "game/race/ClockTick.h"

int GameTime::ElapsedSeconds() {
    GameTime* clock = timeInstance.get();
    // With 110 seconds remaining this gives 150 - 110 = 40. The 150 must match the starting value
    // of Seconds.
    return clock ? 150 - clock->Seconds : 0;
}

void GameTime::on_first_frame() {
    timeInstance = this;
    engine::Time::set_time_scale(1);
    timestop = true;
    CheckSound = true;
}

void GameTime::on_frame() {
    clock_tick::TickCount(at, timestop, Seconds, -1, DisplayTime.get());
    if (Seconds <= -2 && CheckSound) Lose();
}

void GameTime::Lose() {
    engine::AudioListener::set_pause(true);
    links::set_active(ControlButtons, false);
    links::set_active(GameOverPanel, true);
    links::set_active(loosPanel, true);
    if (engine::Text* t = LevelComplete_Text.get()) t->text = "YOU LOSE";
    links::set_active(winPanel, false);
    links::set_active(Track1, false);
    AnimateTesture::isMove = false;
    engine::Time::set_time_scale(0);
    // Seconds stays at -2 or below, so without this the loss would run again in each later frame.
    CheckSound = false;
}
