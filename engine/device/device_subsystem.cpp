#include "engine/device/device_subsystem.h"

namespace engine {
namespace {
DeviceSubsystem* g_current = nullptr;
}

DeviceState& DeviceState::current() {
    static DeviceState fallback;
    return g_current ? g_current->state() : fallback;
}

DeviceSubsystem::DeviceSubsystem(MainThreadQueue& queue)
    : http_(std::make_unique<HttpClient>(queue)), previous_(g_current) {
    g_current = this;
}

DeviceSubsystem::~DeviceSubsystem() {
    // The client goes first: its worker may still be posting answers.
    http_.reset();
    if (g_current == this) g_current = previous_;
}

void DeviceSubsystem::end_frame() { Device::reap_children(); }

DeviceSubsystem* DeviceSubsystem::current() { return g_current; }

}  // namespace engine
