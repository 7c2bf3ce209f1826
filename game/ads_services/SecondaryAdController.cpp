/*
 * Wraps the secondary ad network: starts it, answers whether a placement is ready, loads and shows
 * the two placements, and passes a finished rewarded video to MyPkgManager. Both placement queries
 * go through IsSecondaryAdsReady, which also starts a network that is not yet initialized. The
 * load and show methods make no readiness test of their own.
 */
#include "game/ads_services/SecondaryAdController.h"

#include "engine/core/log.h"
#include "engine/services/services_config.h"
#include "game/ads_services/MyGlobalValues.h"
#include "game/ads_services/MyPkgManager.h"

namespace ZelvoPkg {

// The controller that woke last takes the shared reference.
void SecondaryAdController::on_wake() { Instance = this; }

void SecondaryAdController::on_switch_on() {
    if (!MyGlobalValues::isAdsBlock) InitializeSdk();
}

// The fallback id is the game's own test id and lives in the configuration; test mode is on
// exactly when the scene names no id of its own.
void SecondaryAdController::InitializeSdk() {
    const bool test_mode = secondaryAdsId.empty();
    const std::string game_id =
        test_mode ? engine::services_config().string("secondary_ads.fallback_game_id")
                  : secondaryAdsId;
    engine::SecondaryAds::initialize(game_id, test_mode);
}

bool SecondaryAdController::IsSecondaryAdsReady() {
    if (engine::SecondaryAds::is_initialized()) return engine::SecondaryAds::is_ready();
    // The start's outcome is not awaited, so this query answers false and a later one can answer
    // true. Until is_initialized holds, each query starts the network again.
    InitializeSdk();
    return false;
}

bool SecondaryAdController::IsSecondaryInterstitialReady() {
    return IsSecondaryAdsReady() && engine::SecondaryAds::is_ready(kInterstitialPlacement);
}

bool SecondaryAdController::IsSecondaryRewardedReady() {
    return IsSecondaryAdsReady() && engine::SecondaryAds::is_ready(kRewardedPlacement);
}

void SecondaryAdController::LoadSecondaryInterstitial() {
    engine::SecondaryAds::load(kInterstitialPlacement);
}

void SecondaryAdController::LoadSecondaryRewardedAd() {
    engine::SecondaryAds::load(kRewardedPlacement);
}

void SecondaryAdController::ShowSecondaryInterstitial() {
    engine::SecondaryAds::show(kInterstitialPlacement);
}

void SecondaryAdController::ShowSecondaryRewardedAd() {
    engine::Ref<SecondaryAdController> self(this);
    engine::ShowOptions options;
    // The callback holds a Ref, not a bare pointer: a result that arrives after the controller is
    // gone is dropped and pays nothing.
    options.result_callback = [self](engine::ShowResult result) {
        if (SecondaryAdController* c = self.get()) c->Result(result);
    };
    engine::SecondaryAds::show(kRewardedPlacement, std::move(options));
}

void SecondaryAdController::Result(engine::ShowResult result) {
    switch (result) {
        case engine::ShowResult::Finished:
            if (MyPkgManager* manager = MyPkgManager::Instance.get())
                manager->SecondaryRewardedComplete();
            return;
        case engine::ShowResult::Skipped:
        case engine::ShowResult::Failed: return;
    }
    // Reached only by a value outside the three cases above, since each of them returns.
    engine::log::warning(
        engine::cat("secondary ads: unknown show result ", static_cast<int>(result), " ignored"));
}

}  // namespace ZelvoPkg
