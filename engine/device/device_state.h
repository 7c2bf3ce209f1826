#pragma once
// What the device remembers between calls; one per running engine (the device subsystem owns
// it), with a process-wide fallback when no engine runs.

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/device.h"

namespace engine {

struct DeviceState {
    std::string device_name;
    std::optional<Reachability> forced_reachability;
    std::string store_web_base;
    std::vector<std::string> store_schemes{"market", "appmarket"};
    std::map<std::string, std::vector<std::string>> installed_apps;
    std::vector<std::string> opener_command{"xdg-open"};
    Launcher launcher;
    PlatformHooks hooks;
    std::vector<DeviceAction> actions;
    std::vector<pid_t> children;

    /// The installed subsystem's state, else the fallback.
    static DeviceState& current();
};

}  // namespace engine
