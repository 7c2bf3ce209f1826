/*
 * Plays the linked object's audio source; without a link or a source it stays silent.
 */
#include "game/front_end/ClickSound.h"

#include "engine/audio/audio_source.h"

void ClickSound::Click() {
    if (engine::Node* n = Sound.get())
        if (auto* source = n->get_component<engine::AudioSource>()) source->play();
}
