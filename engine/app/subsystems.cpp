#include "engine/app/subsystems.h"

#include "engine/core/engine.h"

namespace engine {

void install_subsystems(Engine& engine, const SubsystemOptions& options) {
    (void)engine;
    (void)options;
}

}  // namespace engine
