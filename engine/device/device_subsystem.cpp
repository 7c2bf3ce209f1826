/*
 * Ties device state and the HTTP client to the running engine, and reaps exited children at each
 * frame's end. With no subsystem installed, callers share one static fallback state.
 */
#include "engine/device/device_subsystem.h"

#include "engine/core/engine.h"

namespace engine {
DeviceState& DeviceState::current() {
    // Settings made on the fallback are not carried over to a subsystem installed later.
    static DeviceState fallback;
    DeviceSubsystem* device = DeviceSubsystem::current();
    return device ? device->state() : fallback;
}

DeviceSubsystem::DeviceSubsystem(MainThreadQueue& queue)
    : http_(std::make_unique<HttpClient>(queue)) {}

DeviceSubsystem::~DeviceSubsystem() {
    // The client goes first: its worker may still be posting answers.
    http_.reset();
}

void DeviceSubsystem::end_frame() { Device::reap_children(); }

DeviceSubsystem* DeviceSubsystem::current() {
    Engine* engine = Engine::try_current();
    return engine ? engine->subsystem<DeviceSubsystem>() : nullptr;
}

}  // namespace engine
