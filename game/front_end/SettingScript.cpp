/*
 * Moves settings between the saved keys, the panel's widgets and the audio sources. Opening the
 * panel runs getSetting, which fills the sliders, fields and highlights from the keys. The click
 * methods then change only fields and highlights, and nothing is stored until setSetting writes
 * the sliders and the scheme, or saveSetting writes the vibration and quality values. The
 * setTouchBtn, setSteeringBtn and setButtonBtn methods skip that step: they write a scheme at once
 * and refresh the linked controller.
 */
#include "game/front_end/SettingScript.h"

#include "engine/audio/audio_source.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/common/SavedKeys.h"
#include "game/common/Tags.h"
#include "game/player_car/Control.h"

using engine::Prefs;

namespace {

constexpr float kSoundVolume = 0.5f;
constexpr float kMusicVolume = 0.2f;
constexpr float kHandler = 50;

void set_slider(const engine::Ref<engine::Slider>& s, float v) {
    if (engine::Slider* slider = s.get()) slider->set_value(v);
}

// An unlinked slider yields the fallback, so setSetting then stores the default for that key.
float slider_value(const engine::Ref<engine::Slider>& s, float fallback) {
    const engine::Slider* slider = s.get();
    return slider ? slider->value() : fallback;
}

}  // namespace

void SettingScript::on_switch_on() { getSetting(); }

// A `k` that matches no entry gives every image its normal look.
void SettingScript::Highlight(std::vector<engine::Ref<engine::Image>>& list, int k) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        engine::Image* image = list[i].get();
        if (!image) continue;
        const auto& sprites = static_cast<int>(i) == k ? controlPress : controlNormal;
        // A sprite list shorter than the images leaves the extra images with the sprite they have.
        if (i < sprites.size()) image->sprite = sprites[i];
    }
}

void SettingScript::getSetting() {
    set_slider(soundSlider, Prefs::get_float(keys::SoundVolume, kSoundVolume));
    set_slider(musicSlider, Prefs::get_float(keys::MusicVolume, kMusicVolume));
    set_slider(handlingSlider, Prefs::get_float(keys::Handler, kHandler));
    vibratetype = Prefs::get_int(keys::Vibrate, 0);
    qualitytype = Prefs::get_int(keys::Quality, 0);
    // A saved value other than 0 or 1 lights entry 2: a stored 5 highlights the high choice, while
    // qualitytype itself stays 5.
    Highlight(qualityImage, qualitytype == 1 ? 1 : qualitytype == 0 ? 0 : 2);
    control1 = Prefs::get_int(keys::Control1, 1);
    control2 = Prefs::get_int(keys::Control2, 0);
    control3 = Prefs::get_int(keys::Control3, 0);
    // The highlight shows the scheme that Save would write, read with the same defaults: on a
    // device with no scheme saved that is the steering wheel.
    if (control2 == 1) {
        // Tilt is tested first, so it wins if several keys hold 1. If none does, no branch runs
        // and the images keep their current look.
        Highlight(controls, 0);
    } else if (control1 == 1) {
        Highlight(controls, 1);
    } else if (control3 == 1) {
        Highlight(controls, 2);
    }
}

void SettingScript::applySetting() {
    setMusic();
    setSound();
}

void SettingScript::setMusic() {
    // The volume comes from the saved key and not from the slider, so moving the slider is not
    // heard until setSetting has stored it.
    const float volume = Prefs::get_float(keys::MusicVolume, kMusicVolume);
    for (engine::Node* n : engine::find_all_by_tag(tags::Music))
        if (auto* source = n->get_component<engine::AudioSource>()) source->set_volume(volume);
}

void SettingScript::setSound() {
    const float volume = Prefs::get_float(keys::SoundVolume, kSoundVolume);
    // Sources on nodes tagged as music are skipped, because setMusic gives those their own volume.
    for (engine::AudioSource* source : engine::find_all<engine::AudioSource>(true))
        if (!source->node().compare_tag(tags::Music)) source->set_volume(volume);
}

void SettingScript::lowQuality() {
    Highlight(qualityImage, 0);
    qualitytype = 0;
}
void SettingScript::mediumQuality() {
    Highlight(qualityImage, 1);
    qualitytype = 1;
}
void SettingScript::highQuality() {
    Highlight(qualityImage, 2);
    qualitytype = 2;
}

// Exactly one of the three flags should be 1. `entry` is the image's place in `controls`, which is
// not the flag's place: tilt is the second flag but entry 0.
void SettingScript::Choose(int c1, int c2, int c3, int entry) {
    control1 = c1;
    control2 = c2;
    control3 = c3;
    Highlight(controls, entry);
}

void SettingScript::touchClick() { Choose(0, 1, 0, 0); }
void SettingScript::steerClick() { Choose(1, 0, 0, 1); }
void SettingScript::buttonClick() { Choose(0, 0, 1, 2); }

void SettingScript::setSetting() {
    Prefs::set_float(keys::SoundVolume, slider_value(soundSlider, kSoundVolume));
    Prefs::set_float(keys::MusicVolume, slider_value(musicSlider, kMusicVolume));
    Prefs::set_float(keys::Handler, slider_value(handlingSlider, kHandler));
    Prefs::set_int(keys::Control1, control1);
    Prefs::set_int(keys::Control2, control2);
    Prefs::set_int(keys::Control3, control3);
    // Both calls read the volumes back from the keys, so they must come after the writes above.
    setMusic();
    setSound();
}

void SettingScript::saveSetting() {
    Prefs::set_int(keys::Vibrate, vibratetype);
    Prefs::set_int(keys::Quality, qualitytype);
}

// Writes the keys directly, without going through control1 to control3 or the highlights.
void SettingScript::SaveScheme(int c1, int c2, int c3) {
    Prefs::set_int(keys::Control1, c1);
    Prefs::set_int(keys::Control2, c2);
    Prefs::set_int(keys::Control3, c3);
    // Empty on the main menu, where the stored keys are all that is needed.
    if (Control* c = controller.get()) {
        c->resetAutoControl();
        // The new panel's brake and NOS pedals are plugged into the aggregator too, or the
        // brake on screen would do nothing until the next race.
        c->setLinks();
    }
}

void SettingScript::setTouchBtn() { SaveScheme(0, 1, 0); }
void SettingScript::setSteeringBtn() { SaveScheme(1, 0, 0); }
void SettingScript::setButtonBtn() { SaveScheme(0, 0, 1); }

// Bound to the vibration choice, which the panel never changes.
void SettingScript::setVibrate() {}

void SettingScript::setControl(int type) { controltype = type; }
