/*
 * Pauses the audio listener while the component is on; at switch-off a saved Sound of 1 leaves it
 * paused.
 */
#include "game/ads_services/ShowLargeBanner.h"

#include "engine/audio/audio_listener.h"
#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"

void ShowLargeBanner::on_switch_on() { engine::AudioListener::set_pause(true); }

void ShowLargeBanner::on_switch_off() {
    if (engine::Prefs::get_int(keys::Sound, 0) != 1) engine::AudioListener::set_pause(false);
}
