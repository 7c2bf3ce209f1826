#pragma once
// The secondary ad network's wrapper: the interstitial placement "video" and the rewarded
// placement "rewardedVideo". A finished rewarded video reaches the manager through Result.
//
// The network starts with secondaryAdsId; a scene without one starts it with the configured
// fallback game id ("secondary_ads.fallback_game_id") in test mode.

#include <string>

#include "engine/core/component.h"
#include "engine/services/secondary_ads.h"

namespace ZelvoPkg {

class SecondaryAdController : public engine::Component {
public:
    static inline engine::Ref<SecondaryAdController> Instance;

    /// The network's game id (scene value); empty means the fallback id in test mode.
    std::string secondaryAdsId;

    static constexpr const char* kInterstitialPlacement = "video";
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    /// Ready on the default placement; a query before the network started starts it and
    /// answers not ready.
    bool IsSecondaryAdsReady();
    bool IsSecondaryInterstitialReady();
    bool IsSecondaryRewardedReady();
    void LoadSecondaryInterstitial();
    void LoadSecondaryRewardedAd();
    void ShowSecondaryInterstitial();
    void ShowSecondaryRewardedAd();
    /// A finished video pays through the manager; skipped and failed ones pay nothing, and an
    /// unknown result is logged and ignored.
    void Result(engine::ShowResult result);

    void on_wake() override;
    void on_switch_on() override;

    ENGINE_METHODS(SecondaryAdController, LoadSecondaryInterstitial, LoadSecondaryRewardedAd,
                   ShowSecondaryInterstitial, ShowSecondaryRewardedAd)

private:
    void InitializeSdk();
};

}  // namespace ZelvoPkg
