#pragma once
// The ad manager: one persistent component in front of the two ad networks. Game code never
// talks to the network wrappers; it calls the manager through MyPkgManager::Instance, testing
// it first. The manager decides per call whether ads may run at all (the ad gate: nothing while
// MyGlobalValues::isAdsBlock is set or the phone is offline), which network serves an
// interstitial (alternation by adCounter) and which a rewarded video (primary first), keeps the
// banner and rectangle hide requests alive across reloads, and turns a finished rewarded video
// into one GiveEarnedReward notification with the network id ("primary" or "secondary").
//
// Start-up, on the package object that the splash switches on:
//   wake         the debug log follows displayLogs; the first manager becomes Instance and
//                survives scene loads (a later one is destroyed and writes nothing); the ads
//                block follows reachability (never clearing a run-long block);
//   switch on    unless blocked, subscribes its five notification targets 0.2 s later (real
//                time), at most once; switch-off unsubscribes whatever it subscribed;
//   first frame  unless blocked, links the wrappers and, 2 s later (real time), requests the
//                banner (hidden), the rectangle (hidden), an interstitial and a rewarded ad on
//                the primary network and both placements on the secondary one.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace ZelvoPkg {

class PrimaryAdController;
class SecondaryAdController;

class MyPkgManager : public engine::Component {
public:
    using IsPrimaryBannerLoad = engine::Event<>;
    using IsPrimaryRectLoad = engine::Event<>;
    using IsPrimaryInterstitialLoad = engine::Event<>;
    using IsPrimaryRewardedLoad = engine::Event<>;
    using IsPrimaryRewardedEarned = engine::Event<>;
    /// Raised with the network id of the video that earned the reward.
    using GiveReward = engine::Event<const std::string&>;

    /// The live manager; empty before the package object woke, and once it is gone.
    static inline engine::Ref<MyPkgManager> Instance;

    // Notifications raised by the primary wrapper.
    static inline IsPrimaryBannerLoad isPrimaryBannerLoad;
    static inline IsPrimaryRectLoad isPrimaryRectLoad;
    static inline IsPrimaryInterstitialLoad isPrimaryInterstitialLoad;
    static inline IsPrimaryRewardedLoad isPrimaryRewardedLoad;
    static inline IsPrimaryRewardedEarned isPrimaryRewardedEarned;
    /// One raise per earned reward; subscribers pay from MyGlobalValues::rewardType.
    static inline GiveReward GiveEarnedReward;

    /// The banner is to stay hidden, across its reloads too.
    bool isPrimaryBannerHide = false;
    /// The rectangle is to stay hidden, across its reloads too.
    bool isPrimaryRectHide = false;
    bool isPrimaryInterstitialLoaded = false;
    bool isPrimaryRewardedLoaded = false;
    /// Filled on the first frame unless ads were blocked then.
    engine::Ref<SecondaryAdController> secondaryAds;
    engine::Ref<PrimaryAdController> primaryAds;
    /// Scene value: the program's debug log on or off.
    bool displayLogs = false;
    /// Interstitial calls that passed the gate; its parity picks the network.
    std::int32_t adCounter = 0;

    // Banner and rectangle.
    void ShowPrimaryBanner();
    void HidePrimaryBanner();
    void RequestPrimaryBanner(const std::string& rectPosition, const std::string& adType);
    void ShowPrimaryRect();
    /// Shows the rectangle where it already is; the position has no effect.
    void ShowPrimaryRect(const std::string& rectPosition);
    void HidePrimaryRect();
    /// Not gated: moves the rectangle whenever the primary wrapper is linked.
    void SetRectPosition(std::string rectPosition);

    // Full-screen ads.
    void ShowPrimaryInterstitial();
    void ShowPrimaryRewardedVideo();
    void ShowSecondaryInterstitial();
    void ShowSecondaryRewardedVideo();
    /// Odd calls (1st, 3rd, ...) prefer the primary network, even ones use the secondary only.
    void ShowInterstitialPrimaryElseSecondary();
    void ShowInterstitialSecondaryElsePrimary();
    void ShowRewardedPrimaryElseSecondary();
    void ShowRewardedSecondaryElsePrimary();

    // Queries (not gated).
    bool IsInternetAvailable() const;
    bool CheckIfPrimaryInterstitialReady() const;
    bool CheckIfPrimaryRewardedReady() const;
    bool CheckIfSecondaryInterstitialReady() const;
    bool CheckIfSecondaryRewardedReady() const;

    // Notification targets.
    void IsPrimaryBannerLoaded();
    void IsPrimaryRectLoaded();
    void IsPrimaryInterstitialLoaded();
    void IsPrimaryRewardedLoaded();
    void PrimaryRewardedComplete();
    void SecondaryRewardedComplete();

    engine::Routine SetAdCallbacks();
    engine::Routine InitOtherNetworks();

    void on_wake() override;
    void on_switch_on() override;
    void on_first_frame() override;
    void on_switch_off() override;
    void on_destroy() override;

    ENGINE_METHODS(MyPkgManager, ShowPrimaryBanner, HidePrimaryBanner, HidePrimaryRect,
                   SetRectPosition, ShowPrimaryInterstitial, ShowPrimaryRewardedVideo,
                   ShowSecondaryInterstitial, ShowSecondaryRewardedVideo,
                   ShowInterstitialPrimaryElseSecondary, ShowInterstitialSecondaryElsePrimary,
                   ShowRewardedPrimaryElseSecondary, ShowRewardedSecondaryElsePrimary,
                   SetAdCallbacks, InitOtherNetworks)

private:
    /// The ad gate: false while ads are blocked or the phone is offline.
    bool PassesGate() const;
    void SubscribeCallbacks();
    void UnsubscribeCallbacks();

    bool is_duplicate_ = false;
    engine::RoutineHandle callbacks_routine_;
    bool callbacks_subscribed_ = false;
    engine::Event<>::Id banner_id_ = 0, rect_id_ = 0, interstitial_id_ = 0, rewarded_id_ = 0,
                        earned_id_ = 0;
};

}  // namespace ZelvoPkg
