#pragma once
// The rewarded videos that pay something concrete (the result board's level skip and score
// doubling, the free coins and diamonds, the car, paint and rim unlocks) talk to the secondary
// network themselves rather than through the ad manager, and are offered whatever the ads
// block says. This is that one call, with the few options in which its users differ.
//
// Every user starts the network with its own game id; the network keeps the first start of the
// run, and the ids agree because they all come from the configuration. The notice that no
// video is ready hides after 1.9 s of real time, so it also hides behind a paused panel. A
// result reaches its handler at most once per show; a user gone by then may still write its
// saved keys but must touch none of its objects, so each handler checks its own user.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/services/secondary_ads.h"

namespace ZelvoPkg {

/// How one user of the direct call differs from the others.
struct DirectVideoRow {
    /// Starts the network in test mode.
    bool testMode = false;
    /// While the phone is offline: shows the no-internet panel, and stops unless `goOnOffline`.
    bool networkTest = false;
    bool goOnOffline = false;
    /// Asks the network whether a video is ready before showing one.
    bool readinessTest = true;
    /// With no video ready, still tries the show after the notice.
    bool showWhenNotReady = false;
    /// A failed video also shows the notice.
    bool noticeOnFailed = false;
};

/// What an offer came to.
enum class DirectVideoOffer { Offline, NotReady, Shown };

class DirectRewardedVideo {
public:
    static constexpr const char* kPlacement = "rewardedVideo";
    /// Real seconds the notice that no video is ready stays up.
    static constexpr double kNoticeSeconds = 1.9;

    /// Starts the secondary network with `gameId` (the first start of the run wins).
    static void Initialize(const std::string& gameId, bool testMode);
    /// The phone has a network.
    static bool Online();

    /// Offers `placement` for `user` as `row` says. `handler` gets the show's result once,
    /// also when `user` is gone by then; the notice is hidden by the user's own "dis" method.
    static DirectVideoOffer Offer(engine::Component& user, const DirectVideoRow& row,
                                  std::string_view placement,
                                  const engine::Ref<engine::Node>& internetPanel,
                                  const engine::Ref<engine::Node>& notice,
                                  std::function<void(engine::ShowResult)> handler);

    /// Shows `notice` and calls the user's "dis" after kNoticeSeconds of real time.
    static void ShowNotice(engine::Component& user, const engine::Ref<engine::Node>& notice);

    /// Writes the log line of a failed ("Ad failed") or skipped ("Ad Skipped") video; true
    /// when the video finished and its reward is due.
    static bool Granted(engine::ShowResult result);
};

}  // namespace ZelvoPkg
