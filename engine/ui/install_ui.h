#pragma once
// Adds the UI subsystem (canvases, pointer events) to an engine, as its configuration asks.

namespace engine {

class Engine;

void install_ui(Engine& engine);

}  // namespace engine
