#pragma once
// Adds the physics world to an engine, as its configuration asks.

namespace engine {

class Engine;

void install_physics(Engine& engine);

}  // namespace engine
