#include <memory>

#include "engine/app/subsystems.h"
#include "engine/ui/ui_system.h"

namespace engine {

void install_ui(Engine& engine, const SubsystemOptions& options) {
    (void)options;
    engine.add_subsystem(std::make_unique<UiSystem>(engine));
}

} // namespace engine
