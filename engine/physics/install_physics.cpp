#include "engine/app/subsystems.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {

void install_physics(Engine& engine, const SubsystemOptions& options) {
    (void)options;
    engine.add_subsystem(std::make_unique<PhysicsWorld>());
}

}  // namespace engine
