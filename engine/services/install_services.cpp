#include "engine/services/install_services.h"

#include "engine/core/engine.h"
#include "engine/device/device_subsystem.h"
#include "engine/services/services_subsystem.h"

namespace engine {

// The device first: the ad networks ask it for reachability.
void install_services(Engine& engine) {
    engine.add_subsystem(std::make_unique<DeviceSubsystem>(engine.main_thread()));
    engine.add_subsystem(std::make_unique<ServicesSubsystem>(engine));
}

}  // namespace engine
