#include "game/ads_services/MyPkgManager.h"

namespace ZelvoPkg {

void MyPkgManager::ShowPrimaryBanner() {}
void MyPkgManager::HidePrimaryBanner() {}
void MyPkgManager::RequestPrimaryBanner(const std::string&, const std::string&) {}
void MyPkgManager::ShowPrimaryRect() {}
void MyPkgManager::ShowPrimaryRect(const std::string&) {}
void MyPkgManager::HidePrimaryRect() {}
void MyPkgManager::SetRectPosition(std::string) {}
void MyPkgManager::ShowPrimaryInterstitial() {}
void MyPkgManager::ShowPrimaryRewardedVideo() {}
void MyPkgManager::ShowSecondaryInterstitial() {}
void MyPkgManager::ShowSecondaryRewardedVideo() {}
void MyPkgManager::ShowInterstitialPrimaryElseSecondary() {}
void MyPkgManager::ShowInterstitialSecondaryElsePrimary() {}
void MyPkgManager::ShowRewardedPrimaryElseSecondary() {}
void MyPkgManager::ShowRewardedSecondaryElsePrimary() {}
bool MyPkgManager::IsInternetAvailable() const { return false; }
bool MyPkgManager::CheckIfPrimaryInterstitialReady() const { return false; }
bool MyPkgManager::CheckIfPrimaryRewardedReady() const { return false; }
bool MyPkgManager::CheckIfSecondaryInterstitialReady() const { return false; }
bool MyPkgManager::CheckIfSecondaryRewardedReady() const { return false; }
void MyPkgManager::IsPrimaryBannerLoaded() {}
void MyPkgManager::IsPrimaryRectLoaded() {}
void MyPkgManager::IsPrimaryInterstitialLoaded() {}
void MyPkgManager::IsPrimaryRewardedLoaded() {}
void MyPkgManager::PrimaryRewardedComplete() { GiveEarnedReward.invoke("primary"); }
void MyPkgManager::SecondaryRewardedComplete() { GiveEarnedReward.invoke("secondary"); }
engine::Routine MyPkgManager::SetAdCallbacks() { co_return; }
engine::Routine MyPkgManager::InitOtherNetworks() { co_return; }
void MyPkgManager::on_wake() {
    if (!Instance) Instance = this;
}
void MyPkgManager::on_switch_on() {}
void MyPkgManager::on_first_frame() {}
void MyPkgManager::on_switch_off() {}
void MyPkgManager::on_destroy() {}
bool MyPkgManager::PassesGate() const { return false; }
void MyPkgManager::SubscribeCallbacks() {}
void MyPkgManager::UnsubscribeCallbacks() {}

}  // namespace ZelvoPkg
