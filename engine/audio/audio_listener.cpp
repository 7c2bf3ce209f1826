#include "engine/audio/audio_listener.h"

#include <algorithm>

#include "engine/audio/audio_system.h"

namespace engine {
namespace {

float g_volume = 1;
bool g_paused = false;

}  // namespace

void AudioListener::set_volume(float volume) { g_volume = std::clamp(volume, 0.0f, 1.0f); }

float AudioListener::volume() { return g_volume; }

void AudioListener::set_pause(bool paused) { g_paused = paused; }

bool AudioListener::paused() { return g_paused; }

void AudioListener::reset() {
    g_volume = 1;
    g_paused = false;
}

void AudioListener::on_switch_on() {
    if (auto* system = AudioSystem::current()) system->listener_on(*this);
}

// Also runs before the component is destroyed, so the system never keeps a freed listener.
void AudioListener::on_switch_off() {
    if (auto* system = AudioSystem::current()) system->listener_off(*this);
}

}  // namespace engine
