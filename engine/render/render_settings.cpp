#include "engine/render/render_settings.h"

namespace engine {
namespace {
RenderSettings g_fallback;
RenderSettings* g_current = nullptr;
}  // namespace

RenderSettings& RenderSettings::current() { return g_current ? *g_current : g_fallback; }
void RenderSettings::set_current(RenderSettings* settings) { g_current = settings; }

}  // namespace engine
