#include "engine/app/subsystems.h"

namespace engine {

void install_render(Engine& engine, const SubsystemOptions& options) {
    (void)engine;
    (void)options;
}

}  // namespace engine
