/*
 * Runs the analytics dependency check once at the first frame and lets its answer decide whether
 * level events are sent or only logged. The flag is shared by pointer, so the continuation never
 * touches the component itself.
 */
#include "game/ads_services/TelemetryInit.h"

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/services/analytics.h"
#include "game/ads_services/MyGlobalValues.h"

void TelemetryInit::on_wake() {
    if (!_Instance) _Instance = this;
}

void TelemetryInit::on_first_frame() {
    // Offline here, the check is not started and the flag stays false, so this component's events
    // reach only the debug log.
    if (engine::Device::reachability() == engine::Reachability::NotReachable) return;
    // Runs on the check's worker: it only touches the shared flag and the log.
    engine::Analytics::check_and_fix_dependencies([ready = ready_](engine::DependencyStatus status) {
        if (status == engine::DependencyStatus::Available) {
            engine::log::debug("Telemetry Iniliazed");
            (void)engine::Analytics::default_app_name();
            // The release store pairs with the acquire load in TelemetryReady: a thread that reads
            // true also sees the work done before it.
            ready->store(true, std::memory_order_release);
            return;
        }
        ready->store(false, std::memory_order_release);
        engine::log::error(engine::cat("Could not resolve all Telemetry dependencies: ",
                                       engine::dependency_status_name(status)));
    });
}

void TelemetryInit::GameplayTelemetryEventNew(std::string eventStr) {
    const std::string name = eventStr + std::to_string(ZelvoPkg::MyGlobalValues::selectedLvl);
    if (TelemetryReady()) engine::Analytics::log_event(name);
    engine::log::debug(name);
}
