/*
 * Starts a waiting routine and a web request side by side when the component wakes. The request's
 * callback stores the answer and then raises probe_done_; the routine reads the answer only after
 * its minimum wait and that flag, and hands the verdict to MyGlobalValues. With RemoveAds set,
 * neither starts.
 */
#include "game/ads_services/DeviceManager.h"

#include <algorithm>

#include "engine/device/device.h"
#include "engine/device/http_client.h"
#include "engine/prefs/prefs.h"
#include "game/ads_services/MyGlobalValues.h"
#include "game/common/SavedKeys.h"

namespace ZelvoPkg {
namespace {

constexpr double kDecisionSeconds = 3.0;
// Only the first characters count; the buffer is always this long.
constexpr std::size_t kProbeChars = 10;
// A home page is read whole by the client; a page larger than this counts as a failure.
constexpr std::size_t kProbeMaxBody = 8u << 20;

}  // namespace

void DeviceManager::on_wake() {
    if (engine::Prefs::get_int(keys::RemoveAds, 0) != 0) return;
    start_routine(StopInternetCheckProcess());
    // The answer can arrive after this component is gone; the Ref then yields null and the answer
    // is dropped.
    engine::Ref<DeviceManager> self(this);
    OpenProbePage([self](bool available) {
        DeviceManager* d = self.get();
        if (!d) return;
        d->isInternetAvailable = available;
        d->probe_done_ = true;
    });
    const std::string name = engine::Device::device_name();
    if (std::find(deviceList.begin(), deviceList.end(), name) != deviceList.end())
        MyGlobalValues::BlockAdsForRun();
}

engine::Routine DeviceManager::StopInternetCheckProcess() {
    co_await engine::wait_real_seconds(kDecisionSeconds);
    co_await engine::wait_until([this] { return probe_done_; });
    MyGlobalValues::SetNetworkAdsBlock(!isInternetAvailable);
}

void DeviceManager::OpenProbePage(std::function<void(bool)> done) {
    GetHtmlFromUri(probeAddress, [done = std::move(done)](std::string html) {
        if (done) done(!html.empty());
    });
}

void DeviceManager::GetHtmlFromUri(const std::string& resource,
                                   std::function<void(std::string)> done) {
    engine::HttpRequest request;
    request.url = resource;
    // The connect limit is only ever lowered: 15000 ms becomes 10000 with a probeTimeoutMs of
    // 10000, while 5000 stays.
    request.connect_timeout_ms = std::min(request.connect_timeout_ms, probeTimeoutMs);
    request.timeout_ms = probeTimeoutMs;
    request.max_body_bytes = kProbeMaxBody;
    engine::http_get(std::move(request), [done = std::move(done)](const engine::HttpResponse& r) {
        std::string html;
        if (r.answered() && r.status >= 200 && r.status <= 298) {
            // An empty body with a good status still gives ten NULs, so the text is non-empty and
            // the probe counts as answered. A 3-byte body gives those bytes and seven NULs.
            html.assign(kProbeChars, '\0');
            std::copy_n(r.body.begin(), std::min(kProbeChars, r.body.size()), html.begin());
        }
        if (done) done(std::move(html));
    });
}

}  // namespace ZelvoPkg
