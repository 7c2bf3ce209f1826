#pragma once
// Registers everything the game ships with: scenes, assets and templates.

namespace engine {
class Engine;
}

namespace content {

/// Registers the game's scenes, assets and templates with `engine`.
void register_content(engine::Engine& engine);

/// The scene a plain start opens.
const char* first_scene();

}  // namespace content
