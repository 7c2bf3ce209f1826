#pragma once
// Adds the audio system: the sound device in a window run, silent headless or with no device to an
// engine, as its configuration asks.

namespace engine {

class Engine;

void install_audio(Engine& engine);

}  // namespace engine
