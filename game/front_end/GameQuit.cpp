/*
 * Runs the menu from saved preferences: the first frame copies coins, volumes, avatar and name
 * into the scene, and the button methods then switch panels, write preferences or load scenes.
 * Preferences carry the state to the level screen, so Play writes its keys before it starts the
 * load. Free_Cash and the link buttons share the online check and fall back to the same
 * no-internet panel. Scene references are tested or passed to the links helper.
 */
#include "game/front_end/GameQuit.h"

#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/prefs/prefs.h"
#include "engine/services/services_config.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/common/SceneNames.h"
#include "game/common/Tags.h"
#include "game/front_end/MenuAvatar.h"
#include "game/race/ButtonsCode.h"

using engine::Prefs;

namespace {

bool online() { return engine::Device::reachability() != engine::Reachability::NotReachable; }

// include_hidden decides whether sources on hidden objects are searched as well; the tag then
// picks which of them get the volume.
void set_volume_of_tagged(std::string_view tag, float volume, bool include_hidden) {
    for (engine::AudioSource* source : engine::find_all<engine::AudioSource>(include_hidden))
        if (source->node().tag() == tag) source->set_volume(volume);
}

}  // namespace

void GameQuit::on_first_frame() {
    updateScore();
    ApplyVolumes();
    if (Prefs::get_int(keys::Welcome, 0) != 0) {
        if (engine::Text* label = name.get()) label->text = Prefs::get_string(keys::PlayerName, "");
        links::set_active(showWelcome, false);
    } else {
        links::set_active(showWelcome, true);
        // Written as soon as the panel is shown, not when a name is entered, so leaving the name
        // empty does not bring the panel back on the next start.
        Prefs::set_int(keys::Welcome, 1);
    }
    ShowProfile();
    instance = this;
}

void GameQuit::ApplyVolumes() {
    set_volume_of_tagged(tags::Music, Prefs::get_float(keys::MusicVolume, 0.2f), false);
    set_volume_of_tagged(tags::Sound, Prefs::get_float(keys::SoundVolume, 0.5f), true);
}

// Reads the avatar index and name back from the preferences, so a caller must store a change
// before calling it, as savePlayerName does.
void GameQuit::ShowProfile() {
    front_end::show_avatar(userSprite, userImages, Prefs::get_int(keys::UserImage, 0));
    if (engine::Text* label = name.get()) label->text = Prefs::get_string(keys::PlayerName, "");
}

void GameQuit::updateScore() {
    if (engine::Text* label = Check_Coins.get())
        label->text = std::to_string(Prefs::get_int(keys::Coins, 0));
}

void GameQuit::Play() {
    // LevelsLockCode::on_wake starts the race by itself when this flag is set; clearing it makes
    // the level list appear.
    ButtonsCode::isLevelReStart = false;
    LoadScene();
}

void GameQuit::LoadScene() {
    // Written only when missing, so a car chosen earlier survives; the three keys below are reset
    // on each call.
    if (!Prefs::has_key(keys::Choose_Cars)) Prefs::set_int(keys::Choose_Cars, 1);
    Prefs::set_int(keys::Levels, 1);
    Prefs::set_int(keys::CLevel, 0);
    // Zero is no career level, so LevelScript::StartRace refuses to load a race until a level has
    // been selected.
    Prefs::set_int(keys::StartRace, 0);
    engine::load_scene_async(scenes::LevelSelection);
}

void GameQuit::Garage() { engine::load_scene(scenes::Garage); }

void GameQuit::Free_Cash() { links::set_active(online() ? FreeCash : InternetAvaliability, true); }

void GameQuit::FreeCash_Close() { links::set_active(FreeCash, false); }

void GameQuit::OpenWhenOnline(const char* config_path) {
    // Tested before the address is looked up, so an offline player gets the panel whatever the
    // configuration holds.
    if (!online()) {
        links::set_active(InternetAvaliability, true);
        return;
    }
    const std::string address = engine::services_config().string(config_path);
    if (address.empty()) {
        engine::log::warning(engine::cat("menu: no address is configured at ", config_path));
        return;
    }
    engine::Device::open_url(address);
}

void GameQuit::RateUS() { OpenWhenOnline("store.game_page"); }
void GameQuit::MoreGames() { OpenWhenOnline("store.developer_page"); }
void GameQuit::Privacy() { OpenWhenOnline("links.privacy_policy"); }

// Driven by this visit's count, not by the saved key: the first press after the menu loads
// always mutes.
void GameQuit::Sound_ON_OFF() {
    // The stored value is 1 for muted and 0 for audible, which is how LevelScript reads it before
    // a click. From count 0 the first press stores 1 and pauses the listener; the second stores 0
    // and resumes it.
    const bool mute = count == 0;
    Prefs::set_int(keys::Sound, mute ? 1 : 0);
    engine::AudioListener::set_pause(mute);
    count = mute ? 1 : 0;
}

void GameQuit::Setting() {
    links::set_active(SettingPannel, true);
    links::set_active(menuObj, false);
}

void GameQuit::SettingBack() { links::set_active(SettingPannel, false); }

void GameQuit::Exit() {
    links::set_active(ExitPannel, true);
    links::set_active(menuObj, false);
}

void GameQuit::Yes() {
    engine::Time::set_time_scale(1);
    engine::Device::quit();
}

void GameQuit::NO() {
    engine::Time::set_time_scale(1);
    links::set_active(ExitPannel, false);
}

void GameQuit::Back_Internet() { links::set_active(InternetAvaliability, false); }

void GameQuit::CloseInternet() {
    engine::Time::set_time_scale(1);
    links::set_active(InternetAvaliability, false);
}

void GameQuit::savePlayerName() {
    engine::InputField* field = inputName.get();
    // An empty name changes nothing and leaves the welcome panel open.
    if (!field || field->text().empty()) return;
    Prefs::set_string(keys::PlayerName, field->text());
    if (engine::Text* label = name.get()) label->text = field->text();
    links::set_active(showWelcome, false);
    ShowProfile();
}

// Applies the slider to the music sources at once without storing it; ApplyVolumes works from the
// saved value.
void GameQuit::SliderValueChanged(engine::Slider* slider) {
    if (!slider) return;
    set_volume_of_tagged(tags::Music, slider->value(), false);
}
