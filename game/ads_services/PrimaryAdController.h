#pragma once
// The primary ad network's wrapper: it owns the network's ad objects (the banner, the medium
// rectangle, one interstitial, one rewarded ad), makes and loads them on request, and turns
// their events into the manager's notifications and the scene's event hooks. Only the ad
// manager calls it.
//
// A new request replaces the object in its field; the banner, rectangle and interstitial are
// destroyed first, the rewarded ad is not (an ad that is showing still pays and closes).

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/services/ad_types.h"
#include "engine/services/primary_ads.h"

namespace ZelvoPkg {

class PrimaryAdController : public engine::Component {
public:
    /// The wrapper that woke while ads were not blocked; empty otherwise.
    static inline engine::Ref<PrimaryAdController> Instance;

    std::shared_ptr<engine::BannerView> bannerView, rectView;
    std::shared_ptr<engine::InterstitialAd> interstitialAd;
    std::shared_ptr<engine::RewardedAd> rewardedAd;

    // Scene values; an empty id falls back to the network's sample id of the format.
    std::string bannerId, rectId, intersitialId, rewardedId, bannerIdAlternative, rectIdAlternative;
    /// The hashed id of the one test device named in every request (scene value).
    std::string testDeviceId;

    // Event hooks whose targets the scene sets.
    engine::Event<> OnAdLoadedEvent, OnAdFailedToLoadEvent, OnAdOpeningEvent, OnAdFailedToShowEvent,
        OnUserEarnedRewardEvent, OnAdClosedEvent, OnAdLeavingApplicationEvent;

    void RequestBannerAd(const std::string& bannerPosition, const std::string& adType);
    void RequestRectAd(const std::string& rectPosition);
    void SetRectPosition(const std::string& rectPosition);
    void RequestAndLoadInterstitialAd();
    /// Shows the interstitial when loaded, then (re)starts the one pending reload 1 s later.
    void ShowInterstitialAd();
    void RequestAndLoadRewardedAd();
    engine::AdRequest CreateAdRequest() const;
    /// "center", "bottomright", "bottom", "bottomleft", "topleft", "topright"; anything else
    /// is the top.
    static engine::AdPosition GetPos(const std::string& adPos);

    void ShowPrimaryBanner();
    void HidePrimaryBanner();
    void DestroyPrimaryBanner();
    void ShowPrimaryRect();
    void HidePrimaryRect();
    void DestroyPrimaryRect();
    void DestroyInterstitialAd();
    void ShowPrimaryRewardedAd();
    bool IsPrimaryRewardedReady() const { return rewardedAd != nullptr; }

    engine::Routine RequestInterstialWithDelay();
    void HandleInitCompleteAction(const engine::InitializationStatus& status);

    void on_wake() override;
    void on_first_frame() override;

    ENGINE_METHODS(PrimaryAdController, RequestAndLoadInterstitialAd, ShowInterstitialAd,
                   RequestAndLoadRewardedAd, ShowPrimaryBanner, HidePrimaryBanner,
                   DestroyPrimaryBanner, ShowPrimaryRect, HidePrimaryRect, DestroyPrimaryRect,
                   DestroyInterstitialAd, ShowPrimaryRewardedAd, RequestInterstialWithDelay)

private:
    /// The view's id: the alternative when set, else the main one, else the sample id.
    static std::string PickUnitId(const std::string& alternative, const std::string& id,
                                  engine::AdFormat format);
    void SubscribeView(engine::BannerView& view, bool banner);
    void SubscribeFullscreen(engine::FullscreenAd& ad);

    engine::RoutineHandle reload_;
};

}  // namespace ZelvoPkg
