#pragma once
// The device's part of the frame: it owns the device state and the HTTP client of one engine
// and reaps the programs the device started, at the end of every frame.

#include <memory>

#include "engine/core/engine.h"
#include "engine/device/device_state.h"
#include "engine/device/http_client.h"

namespace engine {

class DeviceSubsystem : public Subsystem {
public:
    explicit DeviceSubsystem(MainThreadQueue& queue);
    ~DeviceSubsystem() override;

    void end_frame() override;

    DeviceState& state() { return state_; }
    HttpClient& http() { return *http_; }

    /// The installed device subsystem (the last one made and not yet destroyed), or null.
    static DeviceSubsystem* current();

private:
    DeviceState state_;
    std::unique_ptr<HttpClient> http_;
};

}  // namespace engine
