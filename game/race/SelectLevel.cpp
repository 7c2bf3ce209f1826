#include "game/race/SelectLevel.h"

#include "engine/audio/audio_source.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/ads_services/MyGlobalValues.h"
#include "game/ads_services/MyPkgManager.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/common/SceneNames.h"
#include "game/front_end/Career.h"

using engine::Prefs;
using ZelvoPkg::MyGlobalValues;
using ZelvoPkg::MyPkgManager;

namespace {
constexpr const char* kCoinReward = "100+";
constexpr int kCoinRewardAmount = 100;
}  // namespace

// The reward event is class-wide and outlives the scene: the handler is attached exactly while
// this component is on, so a video finished after the race scene unloaded pays nothing here.
void SelectLevel::on_switch_on() {
    if (reward_id_) return;
    reward_id_ = MyPkgManager::GiveEarnedReward.subscribe(
        *this, [this](const std::string& id) { GiveEarnedReward(id); });
}

void SelectLevel::on_switch_off() {
    if (!reward_id_) return;
    MyPkgManager::GiveEarnedReward.unsubscribe(reward_id_);
    reward_id_ = 0;
}

void SelectLevel::on_first_frame() {
    scoreInstance = this;
    playerCar.clear();
    ActivateLevel();
}

void SelectLevel::ActivateLevel() {
    links::set_active(brakeZoneObj, true);
    if (Prefs::get_int(keys::EndTutorial, 0) == 0) {
        if (!Levels.empty()) links::set_active(Levels.back(), true);
        return;
    }
    const int n = Prefs::get_int(keys::StartRace, 0);
    // A level number past the list (or none chosen) activates nothing and keeps "CLevel".
    if (!career::is_level(n) || static_cast<std::size_t>(n) > Levels.size()) return;
    Prefs::set_int(keys::CLevel, n);
    links::set_active(Levels[static_cast<std::size_t>(n - 1)], true);
}

void SelectLevel::updateScroe() {
    if (engine::Text* label = lcoin.get())
        label->text = std::to_string(Prefs::get_int(keys::Coins, 0));
}

void SelectLevel::GiveEarnedReward(const std::string& networkId) {
    (void)networkId;  // every network pays the same
    if (MyGlobalValues::rewardType != kCoinReward) return;
    Prefs::set_int(keys::Coins, Prefs::get_int(keys::Coins, 0) + kCoinRewardAmount);
    updateScroe();
}

void SelectLevel::Back() {
    if (Prefs::get_int(keys::Sound, 0) == 0 && Click)
        engine::AudioSource::play_clip_at_point(Click, transform().position());
    engine::load_scene_async(scenes::MenuScene);
}
