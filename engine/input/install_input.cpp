#include <memory>

#include "engine/app/subsystems.h"
#include "engine/input/input_system.h"

namespace engine {

void install_input(Engine& engine, const SubsystemOptions& options) {
    (void)options;
    engine.add_subsystem(std::make_unique<InputSystem>());
}

} // namespace engine
