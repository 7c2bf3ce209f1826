/*
 * Stands between the game and the two ad controllers, and keeps the hide and loaded flags that
 * decide what may be shown. After waking, it subscribes to the primary network's notifications
 * following a short delay and requests the first ads after a longer one. Show, hide and request
 * operations pass PassesGate before they reach a controller. Notifications travel the other way:
 * they set the loaded flags, hide again what should stay hidden, or forward an earned reward
 * through GiveEarnedReward.
 */
#include "game/ads_services/MyPkgManager.h"

#include <exception>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "game/ads_services/MyGlobalValues.h"
#include "game/ads_services/PrimaryAdController.h"
#include "game/ads_services/SecondaryAdController.h"

namespace ZelvoPkg {
namespace {

constexpr double kCallbackDelaySeconds = 0.2;
constexpr double kFirstLoadDelaySeconds = 2.0;

bool Online() { return engine::Device::reachability() != engine::Reachability::NotReachable; }

// Operations that must never take the game down with them: a failing network call is
// logged and the operation returns.
template <class F>
bool Guarded(const char* what, F&& f) {
    // The second handler catches what does not derive from std::exception, so nothing thrown by f
    // leaves this function. Work in f after the throwing call is skipped, including any flag
    // update there.
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        engine::log::warning(engine::cat("ads: ", what, " failed: ", e.what()));
    } catch (...) {
        engine::log::warning(engine::cat("ads: ", what, " failed"));
    }
    return false;
}

}  // namespace

// Start-up.

void MyPkgManager::on_wake() {
    if (Instance && Instance.get() != this) {
        // The first manager stays in charge; this one leaves without touching anything.
        is_duplicate_ = true;
        engine::destroy(*this);
        return;
    }
    // Without displayLogs only a Debug level is changed, to Info; any other level is left as it
    // was set.
    if (displayLogs)
        engine::log::set_level(engine::LogLevel::Debug);
    else if (engine::log::level() == engine::LogLevel::Debug)
        engine::log::set_level(engine::LogLevel::Info);
    Instance = this;
    engine::keep_across_loads(node());
    // This is a first verdict. The probe in DeviceManager goes through the same setter and can
    // replace it later in the run.
    MyGlobalValues::SetNetworkAdsBlock(!Online());
}

void MyPkgManager::on_switch_on() {
    if (is_duplicate_ || MyGlobalValues::isAdsBlock) return;
    // A second switch-on during the delay must not start another routine beside the one still
    // waiting.
    if (callbacks_routine_.is_running()) return;
    callbacks_routine_ = start_routine(SetAdCallbacks());
}

engine::Routine MyPkgManager::SetAdCallbacks() {
    co_await engine::wait_real_seconds(kCallbackDelaySeconds);
    SubscribeCallbacks();
}

// Switching off drops what was subscribed, whatever the ads block says now: a later switch-on
// must not add a second set of handlers (one earned reward would pay twice).
void MyPkgManager::on_switch_off() {
    // Switching off inside the 0.2 s delay stops the routine, so it cannot subscribe handlers
    // after the manager was switched off.
    if (callbacks_routine_) stop_routine(callbacks_routine_);
    callbacks_routine_ = {};
    UnsubscribeCallbacks();
}

// Covers destruction with handlers still subscribed. After a switch-off, or for a duplicate that
// never subscribed, the flag makes this a no-op.
void MyPkgManager::on_destroy() { UnsubscribeCallbacks(); }

void MyPkgManager::SubscribeCallbacks() {
    // The flag pairs each subscription with one removal. The ids stored below are meaningful only
    // while it is true.
    if (callbacks_subscribed_) return;
    callbacks_subscribed_ = true;
    engine::Ref<MyPkgManager> self(this);
    // Wraps a member function in a handler that looks the manager up through a Ref at each call,
    // so a notification arriving after its destruction does nothing.
    auto bind = [self](void (MyPkgManager::*target)()) {
        return [self, target] {
            if (MyPkgManager* m = self.get()) (m->*target)();
        };
    };
    banner_id_ = isPrimaryBannerLoad.subscribe(*this, bind(&MyPkgManager::IsPrimaryBannerLoaded));
    rect_id_ = isPrimaryRectLoad.subscribe(*this, bind(&MyPkgManager::IsPrimaryRectLoaded));
    interstitial_id_ = isPrimaryInterstitialLoad.subscribe(
        *this, bind(&MyPkgManager::IsPrimaryInterstitialLoaded));
    rewarded_id_ =
        isPrimaryRewardedLoad.subscribe(*this, bind(&MyPkgManager::IsPrimaryRewardedLoaded));
    earned_id_ =
        isPrimaryRewardedEarned.subscribe(*this, bind(&MyPkgManager::PrimaryRewardedComplete));
}

void MyPkgManager::UnsubscribeCallbacks() {
    if (!callbacks_subscribed_) return;
    callbacks_subscribed_ = false;
    isPrimaryBannerLoad.unsubscribe(banner_id_);
    isPrimaryRectLoad.unsubscribe(rect_id_);
    isPrimaryInterstitialLoad.unsubscribe(interstitial_id_);
    isPrimaryRewardedLoad.unsubscribe(rewarded_id_);
    isPrimaryRewardedEarned.unsubscribe(earned_id_);
}

void MyPkgManager::on_first_frame() {
    if (is_duplicate_ || MyGlobalValues::isAdsBlock) return;
    // Under an ads block both refs are left as they were, so each use of them in these methods
    // tests for null first.
    primaryAds = PrimaryAdController::Instance;
    secondaryAds = SecondaryAdController::Instance;
    start_routine(InitOtherNetworks());
}

// The banner and the rectangle are requested and then hidden, so they load without appearing until
// a show call. The hide flags set on the way also let the load notifications hide them again.
engine::Routine MyPkgManager::InitOtherNetworks() {
    co_await engine::wait_real_seconds(kFirstLoadDelaySeconds);
    RequestPrimaryBanner("top", "banner");
    if (PrimaryAdController* p = primaryAds.get()) p->RequestRectAd("bottomleft");
    HidePrimaryRect();
    if (PrimaryAdController* p = primaryAds.get()) {
        p->RequestAndLoadInterstitialAd();
        p->RequestAndLoadRewardedAd();
    }
    if (SecondaryAdController* s = secondaryAds.get()) {
        s->LoadSecondaryInterstitial();
        s->LoadSecondaryRewardedAd();
    }
}

// Reachability is read afresh at each call, so losing the network stops the gated operations even
// while isAdsBlock is still false.
bool MyPkgManager::PassesGate() const { return !MyGlobalValues::isAdsBlock && Online(); }

// Banner and rectangle.

void MyPkgManager::ShowPrimaryBanner() {
    if (!PassesGate()) return;
    Guarded("ShowPrimaryBanner", [&] {
        // The flag changes before the controller call, so a banner that finishes loading later is
        // not hidden by IsPrimaryBannerLoaded.
        isPrimaryBannerHide = false;
        if (PrimaryAdController* p = primaryAds.get()) p->ShowPrimaryBanner();
    });
}

void MyPkgManager::HidePrimaryBanner() {
    if (!PassesGate()) return;
    isPrimaryBannerHide = true;
    if (PrimaryAdController* p = primaryAds.get()) p->HidePrimaryBanner();
}

void MyPkgManager::RequestPrimaryBanner(const std::string& rectPosition,
                                        const std::string& adType) {
    if (!PassesGate()) return;
    if (PrimaryAdController* p = primaryAds.get()) p->RequestBannerAd(rectPosition, adType);
    // A newly requested banner starts hidden, even if the previous one was visible;
    // ShowPrimaryBanner must follow to display it.
    HidePrimaryBanner();
}

void MyPkgManager::ShowPrimaryRect() {
    if (!PassesGate()) return;
    Guarded("ShowPrimaryRect", [&] {
        isPrimaryRectHide = false;
        if (PrimaryAdController* p = primaryAds.get()) p->ShowPrimaryRect();
    });
}

// The argument is ignored; the position is set through SetRectPosition or when the rectangle is
// requested.
void MyPkgManager::ShowPrimaryRect(const std::string&) { ShowPrimaryRect(); }

void MyPkgManager::HidePrimaryRect() {
    if (!PassesGate()) return;
    Guarded("HidePrimaryRect", [&] {
        isPrimaryRectHide = true;
        if (PrimaryAdController* p = primaryAds.get()) p->HidePrimaryRect();
    });
}

// Not gated, so the position reaches the controller even while ads are blocked or the phone is
// offline.
void MyPkgManager::SetRectPosition(std::string rectPosition) {
    if (PrimaryAdController* p = primaryAds.get()) p->SetRectPosition(rectPosition);
}

// Full-screen ads.

void MyPkgManager::ShowPrimaryInterstitial() {
    if (!PassesGate()) return;
    Guarded("ShowPrimaryInterstitial", [&] {
        if (PrimaryAdController* p = primaryAds.get()) p->ShowInterstitialAd();
        // Showing uses up the loaded ad. The flag stays false until the next load notification,
        // and CheckIfPrimaryInterstitialReady follows it.
        isPrimaryInterstitialLoaded = false;
    });
}

void MyPkgManager::ShowPrimaryRewardedVideo() {
    if (!PassesGate() || !isPrimaryRewardedLoaded) return;
    Guarded("ShowPrimaryRewardedVideo", [&] {
        if (PrimaryAdController* p = primaryAds.get()) {
            // The flag alone does not prove that the controller still holds a video, so the object
            // is tested as well. The next video is requested whether or not one was shown.
            if (p->rewardedAd) p->ShowPrimaryRewardedAd();
            p->RequestAndLoadRewardedAd();
        }
        isPrimaryRewardedLoaded = false;
    });
}

void MyPkgManager::ShowSecondaryInterstitial() {
    if (!PassesGate()) return;
    Guarded("ShowSecondaryInterstitial", [&] {
        // Readiness is not tested here; the combined methods below ask for it before they call
        // this one. The next ad is requested straight after the show.
        if (SecondaryAdController* s = secondaryAds.get()) {
            s->ShowSecondaryInterstitial();
            s->LoadSecondaryInterstitial();
        }
    });
}

void MyPkgManager::ShowSecondaryRewardedVideo() {
    if (!PassesGate()) return;
    Guarded("ShowSecondaryRewardedVideo", [&] {
        if (SecondaryAdController* s = secondaryAds.get()) {
            s->ShowSecondaryRewardedAd();
            s->LoadSecondaryRewardedAd();
        }
    });
}

void MyPkgManager::ShowInterstitialPrimaryElseSecondary() {
    if (!PassesGate()) return;
    Guarded("ShowInterstitialPrimaryElseSecondary", [&] {
        // Alternates the networks by parity. With the primary loaded, count 4 shows the primary, 5
        // tries the secondary and 6 returns to the primary. On an even count without a loaded
        // primary, the secondary is tried instead. The count advances even when neither was ready,
        // but not when the gate stops the call.
        if (Online() && isPrimaryInterstitialLoaded && adCounter % 2 == 0)
            ShowPrimaryInterstitial();
        else if (CheckIfSecondaryInterstitialReady())
            ShowSecondaryInterstitial();
        // Wraps from the largest odd count to 0, so the parity keeps alternating.
        adCounter = adCounter == std::numeric_limits<std::int32_t>::max() ? 0 : adCounter + 1;
    });
}

void MyPkgManager::ShowInterstitialSecondaryElsePrimary() {
    if (!PassesGate()) return;
    Guarded("ShowInterstitialSecondaryElsePrimary", [&] { ShowPrimaryInterstitial(); });
}

void MyPkgManager::ShowRewardedPrimaryElseSecondary() {
    if (!PassesGate()) return;
    Guarded("ShowRewardedPrimaryElseSecondary", [&] {
        // There is no alternation for rewarded videos: the secondary is asked only when no primary
        // video is loaded. If neither is ready, nothing is shown and the caller is not told.
        if (isPrimaryRewardedLoaded)
            ShowPrimaryRewardedVideo();
        else if (CheckIfSecondaryRewardedReady())
            ShowSecondaryRewardedVideo();
    });
}

void MyPkgManager::ShowRewardedSecondaryElsePrimary() {
    if (!PassesGate()) return;
    Guarded("ShowRewardedSecondaryElsePrimary", [&] {
        // The same choice with the order reversed, so a loaded primary video is kept while the
        // secondary has one ready.
        if (CheckIfSecondaryRewardedReady())
            ShowSecondaryRewardedVideo();
        else if (isPrimaryRewardedLoaded)
            ShowPrimaryRewardedVideo();
    });
}

// Queries.

bool MyPkgManager::IsInternetAvailable() const { return Online(); }

// The readiness queries do not look at the ads block, so they can return true while PassesGate
// still stops the matching show.
bool MyPkgManager::CheckIfPrimaryInterstitialReady() const {
    return Online() && isPrimaryInterstitialLoaded;
}

bool MyPkgManager::CheckIfPrimaryRewardedReady() const {
    return Online() && isPrimaryRewardedLoaded;
}

// The secondary has no loaded flag here: its controller is asked at each call, and a missing
// controller counts as not ready.
bool MyPkgManager::CheckIfSecondaryInterstitialReady() const {
    SecondaryAdController* s = secondaryAds.get();
    return Online() && s && s->IsSecondaryInterstitialReady();
}

bool MyPkgManager::CheckIfSecondaryRewardedReady() const {
    SecondaryAdController* s = secondaryAds.get();
    return Online() && s && s->IsSecondaryRewardedReady();
}

// Notification targets.

void MyPkgManager::IsPrimaryBannerLoaded() {
    PrimaryAdController* p = primaryAds.get();
    // Loading can finish after the banner was hidden, so the hide is repeated on the loaded
    // banner.
    if (isPrimaryBannerHide && p) p->HidePrimaryBanner();
}

void MyPkgManager::IsPrimaryRectLoaded() {
    PrimaryAdController* p = primaryAds.get();
    if (isPrimaryRectHide && p) p->HidePrimaryRect();
}

void MyPkgManager::IsPrimaryInterstitialLoaded() { isPrimaryInterstitialLoaded = true; }
void MyPkgManager::IsPrimaryRewardedLoaded() { isPrimaryRewardedLoaded = true; }
// The text tells listeners which network earned the reward; the reward itself is not chosen here.
void MyPkgManager::PrimaryRewardedComplete() { GiveEarnedReward.invoke("primary"); }
void MyPkgManager::SecondaryRewardedComplete() { GiveEarnedReward.invoke("secondary"); }

}  // namespace ZelvoPkg
