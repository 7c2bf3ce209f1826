#pragma once
// Adds the input subsystem (keys, axes, pointers) to an engine, as its configuration asks.

namespace engine {

class Engine;

void install_input(Engine& engine);

}  // namespace engine
