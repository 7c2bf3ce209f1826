#pragma once
// The start-up internet probe and the blocked-device list. When it wakes (the splash switches
// the package object on) and "RemoveAds" is 0, it sends one GET to the probe page, blocks ads
// for the run on a listed device, and settles the ads block once both 3 s of real time have
// passed and the probe has answered or failed: blocked exactly when the probe failed (a
// run-long block stands either way).
//
// The GET runs on the HTTP client's worker with a bounded time-out, so no frame waits for the
// network; a slow answer only moves the decision to the frame at which it arrives.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace ZelvoPkg {

class DeviceManager : public engine::Component {
public:
    /// Scene value: device names (exact) on which ads are blocked; empty blocks nothing.
    std::vector<std::string> deviceList;
    /// The probe's answer; false until it came.
    bool isInternetAvailable = false;
    /// Scene value: the probe page's address (configuration).
    std::string probeAddress;
    /// Scene value: the bound on the probe request, connection included.
    int probeTimeoutMs = 10000;

    /// Calls `done` (on a later frame) with true when the probe page gave a non-empty text.
    void OpenProbePage(std::function<void(bool)> done);
    /// One GET of `resource`; `done` gets the first 10 characters of the body padded with NULs
    /// to 10 when the status is 200 to 298, and the empty text otherwise or on any error.
    void GetHtmlFromUri(const std::string& resource, std::function<void(std::string)> done);
    /// Applies the probe's answer once 3 s (real time) have passed and the answer is in.
    engine::Routine StopInternetCheckProcess();

    /// The probe has answered or failed.
    bool IsProbeDone() const { return probe_done_; }

    void on_wake() override;

    ENGINE_METHODS(DeviceManager, StopInternetCheckProcess)

private:
    bool probe_done_ = false;
};

}  // namespace ZelvoPkg
