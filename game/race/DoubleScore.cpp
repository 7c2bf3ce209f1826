/*
 * Takes a rewarded video from button press to payout: ScoreDouble makes the offer,
 * AdCallbackhanler filters its result, DoubleAfterVideo waits, and T1 rewrites the saved scores.
 * Two flags carry the state between these steps: videoPending_ admits one result per shown video,
 * and check admits one run of T1 per granted result.
 */
#include "game/race/DoubleScore.h"

#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/ads_services/DirectRewardedVideo.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"

using engine::Prefs;
using ZelvoPkg::DirectRewardedVideo;

namespace {
constexpr ZelvoPkg::DirectVideoRow kDoubleVideo{.testMode = false, .readinessTest = true};
constexpr double kDoubleDelay = 0.1;
}  // namespace

void DoubleScore::on_first_frame() {
    DirectRewardedVideo::Initialize(secondaryID, kDoubleVideo.testMode);
}

void DoubleScore::ScoreDouble() {
    // The callback holds a Ref instead of this, so a result that arrives after the button is gone
    // is dropped.
    engine::Ref<DoubleScore> self(this);
    const auto offer =
        DirectRewardedVideo::Offer(*this, kDoubleVideo, DirectRewardedVideo::kPlacement, nullptr,
                                   AdnotAvailable, [self](engine::ShowResult result) {
                                       if (DoubleScore* button = self.get())
                                           button->AdCallbackhanler(result);
                                   });
    videoPending_ = offer == ZelvoPkg::DirectVideoOffer::Shown;
}

// A result that comes when no video is on is ignored, so a second callback grants nothing.
void DoubleScore::AdCallbackhanler(engine::ShowResult result) {
    if (!videoPending_) return;
    // Cleared before the grant test, so a result that grants nothing also uses up the offer.
    videoPending_ = false;
    if (!DirectRewardedVideo::Granted(result)) return;
    check = true;
    // Real time: the result panel may hold the game's time at 0, and the video was watched.
    start_routine(DoubleAfterVideo());
}

engine::Routine DoubleScore::DoubleAfterVideo() {
    co_await engine::wait_real_seconds(kDoubleDelay);
    T1();
}

void DoubleScore::T1() {
    if (!check) return;
    check = false;
    // With Score_Current 300 and Score 1000, Score becomes 1300 and Score_Current 600: Score gains
    // only the single amount because the race has already paid it in once.
    const int current = Prefs::get_int(keys::Score_Current, 0);
    Prefs::set_int(keys::Score, Prefs::get_int(keys::Score, 0) + current);
    Prefs::set_int(keys::Score_Current, 2 * current);
    if (engine::Text* t = Total_Score.get()) t->text = std::to_string(2 * current);
    links::set_active(Double_Score, false);
}

void DoubleScore::dis() { links::set_active(AdnotAvailable, false); }
