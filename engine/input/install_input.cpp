/*
 * Creates the input subsystem and hands its ownership over to the engine.
 */
#include "engine/input/install_input.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"

namespace engine {

void install_input(Engine& engine) { engine.add_subsystem(std::make_unique<InputSystem>()); }

}  // namespace engine
