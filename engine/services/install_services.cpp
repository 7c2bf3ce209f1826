#include "engine/app/subsystems.h"

namespace engine {

void install_services(Engine& engine, const SubsystemOptions& options) {
    (void)engine;
    (void)options;
}

}  // namespace engine
