#include "engine/render/install_render.h"

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace engine {

// Headless runs keep every piece of render state without drawing, unless a screenshot was
// asked for; a window run draws once the window driver attaches its GL context.
void install_render(Engine& engine) {
    const EngineConfig& config = engine.config();
    Renderer::Output output = Renderer::Output::Window;
    if (config.headless)
        output = config.offscreen_frames ? Renderer::Output::Offscreen : Renderer::Output::Null;
    engine.add_subsystem(std::make_unique<Renderer>(output));
}

}  // namespace engine
