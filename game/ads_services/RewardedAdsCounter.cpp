/*
 * Counts finished rewarded videos in a saved key and turns a high enough count into a car unlock.
 * A press runs from ShowAd through ShowAD to DirectRewardedVideo, whose callback raises the saved
 * count and sets Check_Ads again. The frame check reads the key back and either refreshes the
 * label or calls Unlock, so progress saved in an earlier run counts as well.
 */
#include "game/ads_services/RewardedAdsCounter.h"

#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/ads_services/DirectRewardedVideo.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"

using engine::Prefs;
using ZelvoPkg::DirectRewardedVideo;

// With lastLabel 4, counts 1 to 4 show "1/5" to "4/5", and count 5 fails the test in on_frame and
// unlocks. The null second key is skipped by Unlock.
const AdsCounterRow RewardedAdsCounter::kRow{
    keys::DisplayAds, 4, {keys::UnLock_Car2, nullptr}, true};
const AdsCounterRow RewardedAdsCounter12::kRow{
    keys::DisplayAds12, 5, {keys::UnLock_Car5, keys::Car5_Check}, false};

namespace {
// No readiness test: the show is always tried, and its failure brings the notice.
constexpr ZelvoPkg::DirectVideoRow kCounterVideo{.readinessTest = false, .noticeOnFailed = true};
constexpr double kCloseDelay = 0.1;
}  // namespace

void AdsCounterPanel::on_first_frame() {
    Check_Ads = true;
    DirectRewardedVideo::Initialize(secondaryID, false);
}

void AdsCounterPanel::ShowAd() {
    if (row_.offlineNotice && !DirectRewardedVideo::Online())
        links::set_active(InternetAvaliability, true);
    ShowAD(DirectRewardedVideo::kPlacement);
}

void AdsCounterPanel::ShowAD(const std::string& zone) {
    engine::Ref<AdsCounterPanel> self(this);
    // Taken out of the row here so that the callback can save the count without touching a panel
    // that may be gone.
    const char* key = row_.countKey;
    DirectRewardedVideo::Offer(*this, kCounterVideo, zone, InternetAvaliability, AdNotAvailable,
                               [self, key](engine::ShowResult result) {
                                   if (!DirectRewardedVideo::Granted(result)) return;
                                   // The count is saved even when the panel is gone.
                                   Prefs::set_int(key, Prefs::get_int(key, 0) + 1);
                                   if (AdsCounterPanel* panel = self.get())
                                       panel->AdCallbackhanler(result);
                               });
}

// The panel's side of a finished video (the count is already saved): check the label again.
void AdsCounterPanel::AdCallbackhanler(engine::ShowResult result) {
    if (result == engine::ShowResult::Finished) Check_Ads = true;
}

void AdsCounterPanel::on_frame() {
    if (!Check_Ads) return;
    const int count = Prefs::get_int(row_.countKey, 0);
    // At zero the label keeps its present text, and Check_Ads stays set so that later frames look
    // again.
    if (count < 1) return;
    if (count <= row_.lastLabel) {
        if (engine::Text* t = Show_Watch_Ads.get()) t->text = std::to_string(count) + "/5";
        return;
    }
    Unlock();
}

void AdsCounterPanel::Unlock() {
    for (const auto* link : {&FreeCash, &Button, &Counter, &BuyCar2, &RewardPannelImage})
        links::set_active(*link, false);
    HideExtra();
    for (const char* key : row_.unlockKeys)
        if (key) Prefs::set_int(key, 1);
    engine::Time::set_time_scale(1);
    // Check_Ads stays true until T1 runs, so on_frame can call Unlock again on the frames between;
    // the pending test keeps those calls from queueing T1 twice.
    if (!is_call_pending("T1")) call_later("T1", kCloseDelay);
}

void AdsCounterPanel::T1() {
    node().set_active(false);
    engine::Time::set_time_scale(1);
    links::set_active(RewardPannel, false);
    Check_Ads = false;
}

void AdsCounterPanel::dis() { links::set_active(AdNotAvailable, false); }

void RewardedAdsCounter12::HideExtra() { links::set_active(Text_, false); }
