/*
 * Hands the engine a new UiSystem, which keeps a link to it.
 */
#include "engine/ui/install_ui.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace engine {

void install_ui(Engine& engine) { engine.add_subsystem(std::make_unique<UiSystem>(engine)); }

}  // namespace engine
