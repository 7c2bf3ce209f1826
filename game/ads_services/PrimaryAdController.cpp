/*
 * Drives the primary network's ad objects: a request creates a fresh object, subscribes its
 * handlers and loads it, with an id from PickUnitId and settings from CreateAdRequest. Events then
 * go out two ways, to the scene's hooks and, for loads and earned rewards, to MyPkgManager's
 * static notifications. The ads block is tested only on waking and on the first frame, so requests
 * and shows rely on the caller's gate. Only the interstitial schedules its own replacement, after
 * a show call.
 */
#include "game/ads_services/PrimaryAdController.h"

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "game/ads_services/MyGlobalValues.h"
#include "game/ads_services/MyPkgManager.h"

namespace ZelvoPkg {
namespace {

// The network's own entry for simulators, named beside the game's test device.
constexpr const char* kSimulatorDevice = "SIMULATOR";
constexpr double kInterstitialReloadSeconds = 1.0;

}  // namespace

// With ads blocked this returns before Instance is set and before the network is started. The
// request configuration is handed over ahead of initialize, so it is already in place when the
// network starts.
void PrimaryAdController::on_wake() {
    if (MyGlobalValues::isAdsBlock) return;
    Instance = this;
    engine::PrimaryAds::set_app_pauses_during_fullscreen(true);
    engine::RequestConfiguration configuration;
    configuration.child_directed = engine::ChildDirected::Unspecified;
    configuration.test_device_ids = {kSimulatorDevice};
    if (!testDeviceId.empty()) configuration.test_device_ids.push_back(testDeviceId);
    engine::PrimaryAds::set_request_configuration(std::move(configuration));
    // Initialization may finish after this component is gone, so the callback holds a Ref and
    // tests it instead of capturing this.
    engine::Ref<PrimaryAdController> self(this);
    engine::PrimaryAds::initialize([self](const engine::InitializationStatus& status) {
        if (PrimaryAdController* c = self.get()) c->HandleInitCompleteAction(status);
    });
}

void PrimaryAdController::on_first_frame() {
    if (!MyGlobalValues::isAdsBlock) engine::log::debug("Start");
}

// The network may report its start on any thread; nothing is done with it but a hop back onto
// the main loop.
void PrimaryAdController::HandleInitCompleteAction(const engine::InitializationStatus&) {
    engine::post_to_main_thread([] {});
}

// The interstitial and rewarded requests pass "" as the alternative. With alternative "" and id
// "A" the result is "A"; with both empty it is the sample id.
std::string PrimaryAdController::PickUnitId(const std::string& alternative, const std::string& id,
                                            engine::AdFormat format) {
    const std::string& picked = alternative.empty() ? id : alternative;
    return picked.empty() ? engine::PrimaryAds::sample_unit_id(format) : picked;
}

// Matching is exact and case-sensitive: "Bottom" ends up at the top, and "top" itself gets there
// by falling through.
engine::AdPosition PrimaryAdController::GetPos(const std::string& adPos) {
    using engine::AdPosition;
    if (adPos == "center") return AdPosition::Center;
    if (adPos == "bottomright") return AdPosition::BottomRight;
    if (adPos == "bottom") return AdPosition::Bottom;
    if (adPos == "bottomleft") return AdPosition::BottomLeft;
    if (adPos == "topleft") return AdPosition::TopLeft;
    if (adPos == "topright") return AdPosition::TopRight;
    return AdPosition::Top;
}

engine::AdRequest PrimaryAdController::CreateAdRequest() const {
    engine::AdRequest request;
    if (!testDeviceId.empty()) request.test_devices = {testDeviceId};
    request.child_directed = false;
    request.extras["color_bg"] = "9B30FF";
    return request;
}

// Handlers are tied to this component: once it is gone the ad objects raise into nothing.
void PrimaryAdController::SubscribeView(engine::BannerView& view, bool banner) {
    // The flag is copied into the handler, which outlives this call, and picks the notification.
    // Here the manager is told before the scene hook; SubscribeFullscreen does it the other way
    // round.
    view.on_loaded.subscribe(*this, [this, banner] {
        if (banner)
            MyPkgManager::isPrimaryBannerLoad.invoke();
        else
            MyPkgManager::isPrimaryRectLoad.invoke();
        OnAdLoadedEvent.invoke();
    });
    view.on_failed_to_load.subscribe(*this, [this](const engine::AdError& error) {
        engine::log::debug(engine::cat("banner failed to load: ", error.message));
        OnAdFailedToLoadEvent.invoke();
    });
    view.on_opening.subscribe(*this, [this] { OnAdOpeningEvent.invoke(); });
    view.on_closed.subscribe(*this, [this] { OnAdClosedEvent.invoke(); });
    view.on_leaving_application.subscribe(*this, [this] { OnAdLeavingApplicationEvent.invoke(); });
}

void PrimaryAdController::SubscribeFullscreen(engine::FullscreenAd& ad) {
    // The parameter's base type does not tell which ad this is, so the cast decides: a rewarded ad
    // also reports failed shows, an interstitial reports leaving the application.
    const bool rewarded = dynamic_cast<engine::RewardedAd*>(&ad) != nullptr;
    ad.on_loaded.subscribe(*this, [this, rewarded] {
        OnAdLoadedEvent.invoke();
        if (rewarded)
            MyPkgManager::isPrimaryRewardedLoad.invoke();
        else
            MyPkgManager::isPrimaryInterstitialLoad.invoke();
    });
    ad.on_failed_to_load.subscribe(*this, [this](const engine::AdError& error) {
        engine::log::debug(engine::cat("full-screen ad failed to load: ", error.message));
        OnAdFailedToLoadEvent.invoke();
    });
    ad.on_opening.subscribe(*this, [this] { OnAdOpeningEvent.invoke(); });
    ad.on_closed.subscribe(*this, [this] { OnAdClosedEvent.invoke(); });
    if (rewarded) {
        ad.on_failed_to_show.subscribe(
            *this, [this](const engine::AdError&) { OnAdFailedToShowEvent.invoke(); });
    } else {
        ad.on_leaving_application.subscribe(*this,
                                            [this] { OnAdLeavingApplicationEvent.invoke(); });
    }
}

void PrimaryAdController::RequestBannerAd(const std::string& bannerPosition,
                                          const std::string& adType) {
    DestroyPrimaryBanner();
    // Any type other than "banner", an empty one included, gives the adaptive full-width size.
    const engine::AdSize size =
        adType == "banner" ? engine::AdSize::banner() : engine::AdSize::adaptive_full_width();
    bannerView = engine::BannerView::create(
        PickUnitId(bannerIdAlternative, bannerId, engine::AdFormat::Banner), size,
        GetPos(bannerPosition));
    // Handlers go on before load, so a result that arrives at once is still heard.
    SubscribeView(*bannerView, true);
    bannerView->load(CreateAdRequest());
}

void PrimaryAdController::RequestRectAd(const std::string& rectPosition) {
    DestroyPrimaryRect();
    // The rectangle is a banner view of another size, which is why it falls back to the banner
    // format's sample id.
    rectView =
        engine::BannerView::create(PickUnitId(rectIdAlternative, rectId, engine::AdFormat::Banner),
                                   engine::AdSize::medium_rectangle(), GetPos(rectPosition));
    SubscribeView(*rectView, false);
    rectView->load(CreateAdRequest());
}

void PrimaryAdController::SetRectPosition(const std::string& rectPosition) {
    // Moves the current view only; the next RequestRectAd places its view by its own argument.
    if (rectView) rectView->set_position(GetPos(rectPosition));
}

void PrimaryAdController::RequestAndLoadInterstitialAd() {
    DestroyInterstitialAd();
    interstitialAd = engine::InterstitialAd::create(
        PickUnitId("", intersitialId, engine::AdFormat::Interstitial));
    SubscribeFullscreen(*interstitialAd);
    interstitialAd->load(CreateAdRequest());
}

// The reload is scheduled even when no ad was loaded to show, so such a call still leads to a new
// request. Calls at 0.0 s and 0.6 s leave a single reload, at 1.6 s.
void PrimaryAdController::ShowInterstitialAd() {
    if (interstitialAd && interstitialAd->is_loaded()) interstitialAd->show();
    // At most one delayed reload is pending, whatever the number of calls.
    if (reload_) stop_routine(reload_);
    reload_ = start_routine(RequestInterstialWithDelay());
}

engine::Routine PrimaryAdController::RequestInterstialWithDelay() {
    co_await engine::wait_real_seconds(kInterstitialReloadSeconds);
    // Cleared once the wait is over, so a later ShowInterstitialAd does not try to stop a routine
    // that has already done its work.
    reload_ = {};
    RequestAndLoadInterstitialAd();
}

void PrimaryAdController::RequestAndLoadRewardedAd() {
    rewardedAd = engine::RewardedAd::create(PickUnitId("", rewardedId, engine::AdFormat::Rewarded));
    SubscribeFullscreen(*rewardedAd);
    // Subscribed here because SubscribeFullscreen sees only the base type. The network's reward
    // value is ignored; the notification carries no amount.
    rewardedAd->on_user_earned_reward.subscribe(*this, [this](const engine::Reward&) {
        OnUserEarnedRewardEvent.invoke();
        MyPkgManager::isPrimaryRewardedEarned.invoke();
    });
    rewardedAd->load(CreateAdRequest());
}

void PrimaryAdController::ShowPrimaryBanner() {
    if (bannerView) bannerView->show();
}
void PrimaryAdController::HidePrimaryBanner() {
    // Acts on the current view only. A view made by a later request knows nothing of this call and
    // has to be hidden again.
    if (bannerView) bannerView->hide();
}
void PrimaryAdController::DestroyPrimaryBanner() {
    if (bannerView) bannerView->destroy();
}
void PrimaryAdController::ShowPrimaryRect() {
    if (rectView) rectView->show();
}
void PrimaryAdController::HidePrimaryRect() {
    if (rectView) rectView->hide();
}
void PrimaryAdController::DestroyPrimaryRect() {
    if (rectView) rectView->destroy();
}
void PrimaryAdController::DestroyInterstitialAd() {
    if (interstitialAd) interstitialAd->destroy();
}
void PrimaryAdController::ShowPrimaryRewardedAd() {
    // Starts no reload, unlike ShowInterstitialAd; the next rewarded ad needs its own
    // RequestAndLoadRewardedAd call.
    if (rewardedAd) rewardedAd->show();
}

}  // namespace ZelvoPkg
