#pragma once
// The engine's standard subsystems, installed the same way by the game and by tests. What each
// one needs (headless, offscreen frames) it reads from the engine's configuration.

namespace engine {

class Engine;

/// Adds the standard subsystems to `engine`, in the order they take their turns in a frame.
void install_subsystems(Engine& engine);

}  // namespace engine
