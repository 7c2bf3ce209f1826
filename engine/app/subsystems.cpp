#include "engine/app/subsystems.h"

#include "engine/core/engine.h"

namespace engine {

// Each module adds its subsystems (engine/<module>/install_<module>.cpp). The order is the order
// of their turns in a frame: input before the UI reads pointers; physics; rendering draws the
// 3D scene before the UI fills the 2D pass; audio and services last.
void install_subsystems(Engine& engine, const SubsystemOptions& options) {
    install_input(engine, options);
    install_ui(engine, options);
    install_physics(engine, options);
    install_render(engine, options);
    install_audio(engine, options);
    install_services(engine, options);
}

}  // namespace engine
