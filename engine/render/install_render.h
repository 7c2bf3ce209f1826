#pragma once
// Adds the renderer: drawn in a window, offscreen for a headless screenshot, or kept without
// drawing to an engine, as its configuration asks.

namespace engine {

class Engine;

void install_render(Engine& engine);

}  // namespace engine
