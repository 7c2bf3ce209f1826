/*
 * Runs one rewarded-video offer from the network test through the readiness test to the show, with
 * the caller's row deciding where it stops. The result comes back through a callback that passes
 * it to the caller's handler, which can use Granted to decide on payment. Notices are shown here
 * but hidden by the user component's own "dis" method, called by name.
 */
#include "game/ads_services/DirectRewardedVideo.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/device/device.h"

namespace ZelvoPkg {

namespace {

// Holds a Ref rather than a reference, because the user may be destroyed during the wait; "dis" is
// then not called.
engine::Routine HideNoticeLater(engine::Ref<engine::Component> user) {
    co_await engine::wait_real_seconds(DirectRewardedVideo::kNoticeSeconds);
    if (engine::Component* c = user.get()) c->invoke("dis");
}

}  // namespace

void DirectRewardedVideo::Initialize(const std::string& gameId, bool testMode) {
    engine::SecondaryAds::initialize(gameId, testMode);
}

bool DirectRewardedVideo::Online() {
    return engine::Device::reachability() != engine::Reachability::NotReachable;
}

void DirectRewardedVideo::ShowNotice(engine::Component& user,
                                     const engine::Ref<engine::Node>& notice) {
    if (engine::Node* n = notice.get()) n->set_active(true);
    user.start_routine(HideNoticeLater(engine::Ref<engine::Component>(&user)));
}

bool DirectRewardedVideo::Granted(engine::ShowResult result) {
    switch (result) {
        case engine::ShowResult::Finished: return true;
        case engine::ShowResult::Skipped: engine::log::info("Ad Skipped"); return false;
        case engine::ShowResult::Failed: engine::log::info("Ad failed"); return false;
    }
    return false;
}

DirectVideoOffer DirectRewardedVideo::Offer(engine::Component& user, const DirectVideoRow& row,
                                            std::string_view placement,
                                            const engine::Ref<engine::Node>& internetPanel,
                                            const engine::Ref<engine::Node>& notice,
                                            std::function<void(engine::ShowResult)> handler) {
    if (row.networkTest && !Online()) {
        if (engine::Node* n = internetPanel.get()) n->set_active(true);
        if (!row.goOnOffline) return DirectVideoOffer::Offline;
    }
    // With readinessTest off the video is taken as ready and the network is not asked.
    const bool ready = !row.readinessTest || engine::SecondaryAds::is_ready();
    if (!ready) {
        ShowNotice(user, notice);
        if (!row.showWhenNotReady) return DirectVideoOffer::NotReady;
    }
    // One result per show.
    engine::Ref<engine::Component> self(&user);
    // The flag is shared, so copies of the callback see the same value and a repeated result is
    // dropped.
    auto delivered = std::make_shared<bool>(false);
    const bool noticeOnFailed = row.noticeOnFailed;
    engine::ShowOptions options;
    options.result_callback = [self, delivered, handler = std::move(handler), noticeOnFailed,
                               notice](engine::ShowResult result) {
        if (*delivered) return;
        *delivered = true;
        engine::Component* c = self.get();
        if (c && noticeOnFailed && result == engine::ShowResult::Failed) ShowNotice(*c, notice);
        // Runs even when the user is gone; only the notice above needs it alive.
        if (handler) handler(result);
    };
    engine::SecondaryAds::show(placement, std::move(options));
    // NotReady is also the answer when showWhenNotReady let the show go ahead anyway.
    return ready ? DirectVideoOffer::Shown : DirectVideoOffer::NotReady;
}

}  // namespace ZelvoPkg
