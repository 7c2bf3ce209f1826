/*
 * Keeps a single player alive across scene loads: the first to wake claims Instance, and a later
 * one destroys its own node.
 */
#include "game/front_end/Music.h"

#include "engine/audio/audio_source.h"

void Music::on_wake() {
    if (Music* live = Instance.get(); live && live != this) {
        engine::destroy(node());
        return;
    }
    Instance = this;
    engine::keep_across_loads(node());
}

void Music::on_first_frame() { musicSource = get_component<engine::AudioSource>(); }

void Music::on_frame() {
    if (engine::AudioSource* source = musicSource.get()) source->set_volume(0.25f);
}
