/*
 * Hands out the current renderer's settings, or one shared fallback that before_scene_unload()
 * does not reset.
 */
#include "engine/render/render_settings.h"

#include "engine/render/renderer.h"

namespace engine {
namespace {
RenderSettings g_fallback;
}  // namespace

RenderSettings& RenderSettings::current() {
    Renderer* renderer = Renderer::current();
    return renderer ? renderer->settings() : g_fallback;
}

}  // namespace engine
