/*
 * Shows the race result and leads on to another scene. The buttons write the saved level keys
 * first and request the scene load afterwards, since the level to play is carried over in Prefs. A
 * skip runs from ShowAd through ShowAD to AdCallbackhanler, and on to skipLevel when the reward is
 * granted; videoPending_ ties an offer to its result.
 */
#include "game/race/NextCode.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/ads_services/DirectRewardedVideo.h"
#include "game/ads_services/MyPkgManager.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/common/SceneNames.h"
#include "game/race/ButtonsCode.h"
#include "game/race/EnemyFinish.h"
#include "game/race/ScoreCheck.h"

using engine::Prefs;
using ZelvoPkg::DirectRewardedVideo;

namespace {

// The skip tests the network itself and shows nothing while no video is ready.
constexpr ZelvoPkg::DirectVideoRow kSkipVideo{.testMode = true, .readinessTest = true};

// Muted players stay muted when the audio comes back.
void resume_audio() {
    // A Sound value of 1 means muted, and a missing key reads as 0, so the audio plays by default.
    engine::AudioListener::set_pause(false);
    if (Prefs::get_int(keys::Sound, 0) == 1) engine::AudioListener::set_pause(true);
}

// Expects the new level, already raised by one and checked against kLastLevel by the caller; there
// is no range test here.
void leave_for_level(int level) {
    Prefs::set_int(keys::StartRace, level);
    Prefs::set_int(keys::next_level, 1);
    Prefs::set_int(keys::Play_Level, 0);
}

}  // namespace

std::string NextCode::PlaceText(int place) const {
    // The last test covers a short list: with four texts, place 5 gives an empty string instead of
    // a read past the end. Refusing places below 1 keeps place - 1 from wrapping to a huge index.
    if (place < 1 || place > 6 || place > static_cast<int>(position.size())) return "";
    return position[static_cast<std::size_t>(place - 1)];
}

void NextCode::on_switch_on() {
    if (ZelvoPkg::MyPkgManager* ads = ZelvoPkg::MyPkgManager::Instance.get())
        ads->ShowInterstitialPrimaryElseSecondary();
    links::set_active(localAds, true);
}

void NextCode::on_first_frame() {
    Secondary_Ad = true;
    DirectRewardedVideo::Initialize(secondaryID, kSkipVideo.testMode);
    instance = this;
    // Level 5 shows no place line, whatever place was reached.
    if (engine::Text* line = randText.get())
        line->text = Prefs::get_int(keys::StartRace, 0) == 5 ? "" : PlaceText(playerPosition);
    if (engine::Node* n = scoreObj.get())
        if (auto* score = n->get_component<ScoreCheck>()) score->setScore();
    // N_Start, N_Last and skipLevel lift this pause when the player moves on.
    engine::AudioListener::set_pause(true);
    if (engine::Node* first = firstObject.get(); first && first->active_in_tree()) {
        links::set_active(secondObject, true);
        first->set_active(false);
    }
}

void NextCode::N_Start() {
    engine::Time::set_time_scale(1);
    resume_audio();
    Prefs::set_int(keys::Main, 0);
    Prefs::set_int(keys::Levels, 0);
    // A static value outlives the scene load, so it is cleared by hand before the next race.
    EnemyFinish::position = 0;
    // A missing key reads as 1, so Next then leads to level 2. From 14 it leads to 15; from 15
    // StartRace is left unchanged.
    const int level = Prefs::get_int(keys::StartRace, 1);
    // After the last level there is no next race to start: the level screen lets the player
    // choose one.
    if (level >= kLastLevel) {
        engine::load_scene_async(scenes::LevelSelection);
        return;
    }
    leave_for_level(level + 1);
    ButtonsCode::isLevelReStart = true;
    engine::load_scene_async(engine::active_scene_name());
}

void NextCode::N_Last() {
    engine::AudioListener::set_pause(false);
    engine::Time::set_time_scale(1);
    Prefs::set_int(keys::Main, 0);
    Prefs::set_int(keys::Levels, 0);
    Prefs::set_int(keys::CLevel2, 1);
    Prefs::set_int(keys::StartRace, 1);
    ButtonsCode::isLevelReStart = true;
    engine::load_scene_async(engine::active_scene_name());
}

void NextCode::ShowAd() {
    if (!DirectRewardedVideo::Online()) {
        links::set_active(InternetAvaliability, true);
        return;
    }
    ShowAD(DirectRewardedVideo::kPlacement);
}

void NextCode::ShowAD(const std::string& placement) {
    // The result may arrive after the board is destroyed. The Ref is then empty and the result is
    // dropped, where a captured this would dangle.
    engine::Ref<NextCode> self(this);
    const auto offer =
        DirectRewardedVideo::Offer(*this, kSkipVideo, placement, InternetAvaliability,
                                   AdNotAvailable, [self](engine::ShowResult result) {
                                       if (NextCode* board = self.get())
                                           board->AdCallbackhanler(result);
                                   });
    // Written for every outcome, so an offer that showed nothing also clears the flag left by an
    // earlier one.
    videoPending_ = offer == ZelvoPkg::DirectVideoOffer::Shown;
}

// One video skips one level: a result that comes when no video is on is ignored.
void NextCode::AdCallbackhanler(engine::ShowResult result) {
    if (!videoPending_) return;
    // Cleared even when the reward is refused, so a second result for the same video is not
    // accepted.
    videoPending_ = false;
    if (!DirectRewardedVideo::Granted(result)) return;
    skipLevel();
    Secondary_Ad = true;
}

void NextCode::skipLevel() {
    engine::Time::set_time_scale(1);
    engine::AudioListener::set_pause(false);
    Prefs::set_int(keys::Main, 0);
    Prefs::set_int(keys::Levels, 0);
    // Both counters rise on each skip, also on one from the last level, where StartRace stays as
    // it is.
    Prefs::set_int(keys::CLevel, Prefs::get_int(keys::CLevel, 0) + 1);
    Prefs::set_int(keys::CLevel2, Prefs::get_int(keys::CLevel2, 0) + 1);
    const int level = Prefs::get_int(keys::StartRace, 1);
    // Stored for T1, which runs 0.1 s later, when StartRace has already been raised. Skipping from
    // 14 saves 15, and a fresh test in T1 would take that for the last level and open the level
    // screen instead of the garage.
    skipToLevelScreen_ = level >= kLastLevel;
    if (!skipToLevelScreen_) {
        leave_for_level(level + 1);
        engine::log::info(engine::cat(level + 1));
    }
    if (Prefs::get_int(keys::Sound, 0) == 1) engine::AudioListener::set_pause(true);
    call_later("T1", 0.1);
    EnemyFinish::position = 0;
}

void NextCode::T1() {
    if (skipToLevelScreen_) {
        engine::load_scene_async(scenes::LevelSelection);
        return;
    }
    ButtonsCode::isLevelReStart = true;
    engine::load_scene_async(scenes::Garage);
}

void NextCode::dis() { links::set_active(AdNotAvailable, false); }

void NextCode::EnableSecond() { links::set_active(secondObject, true); }
