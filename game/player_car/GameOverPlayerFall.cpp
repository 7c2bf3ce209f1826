/*
 * Splits the ending into a latched contact and a delayed call, so whatever result appears during
 * the 2 s wait is found by the checks in EndRace, which then leaves the cars, clock and sound
 * alone.
 */
#include "game/player_car/GameOverPlayerFall.h"

#include "engine/audio/audio_listener.h"
#include "game/player_car/PlayerTouch.h"

void GameOverPlayerFall::on_trigger_begin(engine::Collider& other) {
    if (onetimeAd || !player_touch::is_player(other)) return;
    onetimeAd = true;
    call_later("EndRace", 2);
}

void GameOverPlayerFall::EndRace() {
    if (const engine::Node* over = RaceOver.get(); over && over->active_self()) return;
    for (const auto& shown : FinishResult)
        if (shown && shown->active_self()) return;
    if (engine::Node* clock = RaceClock.get()) clock->set_active(false);
    if (Player_Car) Player_Car->set_active(false);
    if (Enemy_Car) Enemy_Car->set_active(false);
    if (GameOver) GameOver->set_active(true);
    engine::AudioListener::set_pause(true);
}
