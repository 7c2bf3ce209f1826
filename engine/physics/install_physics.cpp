/*
 * Gives the engine a new PhysicsWorld as a subsystem, handing over its ownership.
 */
#include "engine/physics/install_physics.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {

void install_physics(Engine& engine) { engine.add_subsystem(std::make_unique<PhysicsWorld>()); }

}  // namespace engine
