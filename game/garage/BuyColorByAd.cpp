/*
 * Carries a rewarded video from request to reward. ShowAd stops when offline, ShowAD stops when no
 * video is ready, and otherwise the result returns through a callback to AdCallbackhanler. The
 * reward goes by the garage controller's carIndex and colorIndex at that moment, not by the index
 * passed to ShowAd.
 */
#include "game/garage/BuyColorByAd.h"

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/prefs/prefs.h"
#include "engine/services/secondary_ads.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/garage/GarageCode.h"
#include "game/garage/PaintPrices.h"

void BuyColorByAd::on_first_frame() {
    Check_Ads = true;
    engine::SecondaryAds::initialize(secondaryID, true);
}

void BuyColorByAd::ShowAd(int index) {
    if (engine::Device::reachability() == engine::Reachability::NotReachable) {
        links::set_active(InternetAvaliability, true);
        return;
    }
    colorIndex = index;
    ShowAD("rewardedVideo");
}

void BuyColorByAd::ShowAD(std::string zone) {
    if (!engine::SecondaryAds::is_ready()) {
        links::set_active(AdNotAvailable, true);
        call_later("dis", 1.9);
        return;
    }
    // The callback holds a Ref instead of a bare this, so a result that arrives after the
    // component is gone is dropped.
    engine::Ref<BuyColorByAd> self(this);
    engine::ShowOptions options;
    options.result_callback = [self](engine::ShowResult result) {
        if (BuyColorByAd* me = self.get()) me->AdCallbackhanler(result);
    };
    engine::SecondaryAds::show(zone, std::move(options));
}

// The reward goes only to a car's ad swatch that a lock handler left waiting: a video finished
// before any swatch was picked grants nothing.
void BuyColorByAd::AdCallbackhanler(engine::ShowResult result) {
    if (result == engine::ShowResult::Failed) {
        engine::log::debug("Ad failed");
        return;
    }
    if (result == engine::ShowResult::Skipped) {
        engine::log::debug("Ad Skipped");
        return;
    }
    GarageCode* garage = garageController.get();
    if (!garage) return;
    const int c = garage->carIndex, k = garage->colorIndex;
    if (c < 1 || c > 7 || k != paint::kAdSwatch) return;
    // Two keys are written: Car_L1 makes the swatch the car's current one, and U_Car_L marks that
    // car and swatch pair as unlocked.
    engine::Prefs::set_int(keys::Car_L1(c), k);
    engine::Prefs::set_int(keys::U_Car_L(c, k), 1);
    node().set_active(false);
    links::set_active(nextButton, true);
    Check_Ads = true;
}

void BuyColorByAd::dis() { links::set_active(AdNotAvailable, false); }
