#include "game/ads_services/CreditVideoAdd.h"

#include "engine/audio/audio_source.h"
#include "engine/device/wall_clock.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/ads_services/DirectRewardedVideo.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/front_end/GameQuit.h"

using engine::Prefs;
using ZelvoPkg::DirectRewardedVideo;

namespace {

// Both videos are tried even when none is ready (after the notice); only a failed coins
// video shows the notice too.
constexpr ZelvoPkg::DirectVideoRow kCoinsVideo{
    .readinessTest = true, .showWhenNotReady = true, .noticeOnFailed = true};
constexpr ZelvoPkg::DirectVideoRow kDiamondsVideo{.readinessTest = true, .showWhenNotReady = true};

// The rewards are saved keys: they are paid even when the panel is gone by the time the video
// ends.
void pay_coins() {
    Prefs::set_int(keys::Coins, Prefs::get_int(keys::Coins, 0) + CreditVideoAdd::kCoins);
    Prefs::set_string(keys::HE, engine::WallClock::format_local(engine::WallClock::now()));
    // The menu's coin label shows the new balance at once.
    if (GameQuit* menu = GameQuit::instance.get()) menu->updateScore();
}

void pay_diamonds() {
    Prefs::set_int(keys::Diamonds, Prefs::get_int(keys::Diamonds, 0) + CreditVideoAdd::kDiamonds);
}

}  // namespace

void CreditVideoAdd::on_first_frame() {
    Ad_Check = true;
    DirectRewardedVideo::Initialize(secondaryID, false);
}

void CreditVideoAdd::on_frame() { TimeCheck(); }

void CreditVideoAdd::FiveStarButton() {
    if (Click) engine::AudioSource::play_clip_at_point(Click, transform().position());
    ShowAD(DirectRewardedVideo::kPlacement);
}

void CreditVideoAdd::watchDiamondAd() {
    if (!Ad_Check) return;
    if (Click) engine::AudioSource::play_clip_at_point(Click, transform().position());
    ShowDiamondAD(DirectRewardedVideo::kPlacement);
}

void CreditVideoAdd::ShowAD(const std::string& zone) {
    if (!Ad_Check) return;
    Offer(zone, false);
}

void CreditVideoAdd::ShowDiamondAD(const std::string& zone) { Offer(zone, true); }

void CreditVideoAdd::Offer(const std::string& zone, bool diamonds) {
    Ad_Check = false;
    engine::Ref<CreditVideoAdd> self(this);
    DirectRewardedVideo::Offer(*this, diamonds ? kDiamondsVideo : kCoinsVideo, zone, nullptr,
                               AdnotAvailable, [self, diamonds](engine::ShowResult result) {
                                   if (!DirectRewardedVideo::Granted(result)) return;
                                   diamonds ? pay_diamonds() : pay_coins();
                                   CreditVideoAdd* panel = self.get();
                                   if (!panel) return;
                                   diamonds ? panel->CallDiamondListener(result)
                                            : panel->AdCallbackhanler(result);
                               });
}

// The panel's side of a finished coins video (the coins are already paid): the cooldown.
void CreditVideoAdd::AdCallbackhanler(engine::ShowResult result) {
    if (result != engine::ShowResult::Finished) return;
    timerRun = true;
    links::set_active(Timer, true);
}

// Diamonds start no cooldown, so the buttons stay inert until the panel is made again.
void CreditVideoAdd::CallDiamondListener(engine::ShowResult) {}

std::optional<std::int64_t> CreditVideoAdd::SecondsSinceVideo() {
    if (!Prefs::has_key(keys::HE)) return std::nullopt;
    const auto at = engine::WallClock::parse_local(Prefs::get_string(keys::HE, ""));
    if (!at) return std::nullopt;
    return engine::WallClock::now() - *at;
}

void CreditVideoAdd::TimeCheck() {
    if (!timerRun || !Prefs::has_key(keys::HE)) return;
    // An unreadable time counts as a cooldown long over, as does a time ahead of the clock.
    const std::optional<std::int64_t> elapsed = SecondsSinceVideo();
    if (elapsed && *elapsed >= 0 && *elapsed < kCooldownSeconds) {
        links::set_active(spin, false);
        Ad_Check = false;
        links::set_active(Timer, true);
        if (engine::Text* t = RTime.get())
            t->text = "0:" + std::to_string(kCooldownSeconds - *elapsed);
        return;
    }
    Ad_Check = true;
    links::set_active(spin, true);
    if (engine::Text* t = RTime.get()) t->text = "Free";
    timerRun = false;
}

void CreditVideoAdd::dis() { links::set_active(AdnotAvailable, false); }
