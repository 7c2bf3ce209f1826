#include "engine/app/subsystems.h"

#include "engine/audio/install_audio.h"
#include "engine/core/engine.h"
#include "engine/input/install_input.h"
#include "engine/physics/install_physics.h"
#include "engine/render/install_render.h"
#include "engine/services/install_services.h"
#include "engine/ui/install_ui.h"

namespace engine {

// Each module adds its subsystems (engine/<module>/install_<module>.cpp). The order is the order
// of their turns in a frame: input before the UI reads pointers; physics; rendering draws the
// 3D scene before the UI fills the 2D pass; audio and services last.
void install_subsystems(Engine& engine) {
    install_input(engine);
    install_ui(engine);
    install_physics(engine);
    install_render(engine);
    install_audio(engine);
    install_services(engine);
}

}  // namespace engine
