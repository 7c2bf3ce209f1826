#pragma once
// Starts the analytics service when the phone is online and sends level events named after the
// level number ("level_start" at level 3 is sent as level_start3).
//
// The dependency check answers on a worker thread: its continuation only writes TelemetryReady
// (an atomic) and log lines; the main thread reads the flag when it sends an event, and an event
// sent before the answer is seen only reaches the debug log.

#include <atomic>
#include <memory>
#include <string>

#include "engine/core/component.h"

class TelemetryInit : public engine::Component {
public:
    /// The first instance that woke while none lived; callers test it before every call.
    static inline engine::Ref<TelemetryInit> _Instance;

    /// The analytics service's dependencies were resolved (written by the worker).
    bool TelemetryReady() const { return ready_->load(std::memory_order_acquire); }

    /// Sends `eventStr` followed by the level number, when ready; always writes it to the
    /// debug log.
    void GameplayTelemetryEventNew(std::string eventStr);

    void on_wake() override;
    void on_first_frame() override;

    ENGINE_METHODS(TelemetryInit, GameplayTelemetryEventNew)

private:
    // Shared with the check's continuation, which may answer after this component is gone.
    std::shared_ptr<std::atomic<bool>> ready_ = std::make_shared<std::atomic<bool>>(false);
};
