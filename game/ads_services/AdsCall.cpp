/*
 * Gives scene objects one place to ask for ads, telemetry and sound changes. Each ad or telemetry
 * call looks up its manager instance at that moment and does nothing when there is none, so these
 * methods can be called before the managers exist.
 */
#include "game/ads_services/AdsCall.h"

#include "engine/audio/audio_listener.h"
#include "engine/prefs/prefs.h"
#include "game/ads_services/MyGlobalValues.h"
#include "game/ads_services/MyPkgManager.h"
#include "game/ads_services/TelemetryInit.h"
#include "game/common/SavedKeys.h"

using ZelvoPkg::MyGlobalValues;
using ZelvoPkg::MyPkgManager;

void AdsCall::ShowInterstitial() {
    if (MyPkgManager* m = MyPkgManager::Instance.get()) m->ShowInterstitialPrimaryElseSecondary();
}

void AdsCall::HandleBanner(bool isShow) {
    MyPkgManager* m = MyPkgManager::Instance.get();
    if (!m) return;
    isShow ? m->ShowPrimaryBanner() : m->HidePrimaryBanner();
}

void AdsCall::HandleRect(bool isShow) {
    MyPkgManager* m = MyPkgManager::Instance.get();
    if (!m) return;
    isShow ? m->ShowPrimaryRect() : m->HidePrimaryRect();
}

void AdsCall::HandleRectPosition(const std::string& str) {
    if (MyPkgManager* m = MyPkgManager::Instance.get()) m->SetRectPosition(str);
}

void AdsCall::GameplayTelemetryEvent(const std::string& eventStr) {
    if (TelemetryInit* t = TelemetryInit::_Instance.get()) t->GameplayTelemetryEventNew(eventStr);
}

void AdsCall::ShowRewarded(const std::string& id) {
    MyPkgManager* m = MyPkgManager::Instance.get();
    if (!m) return;
    // The reward id is stored before the ad is requested, so it is already in place when the show
    // call starts. Without a manager it is left unchanged.
    MyGlobalValues::rewardType = id;
    m->ShowRewardedPrimaryElseSecondary();
}

void AdsCall::SetSound() { start_routine(ResumeSound()); }

// Runs as a routine so that the wait does not block the caller. A missing sound setting reads as 0
// and counts as not muted; only 1 keeps the listener paused.
engine::Routine AdsCall::ResumeSound() {
    co_await engine::wait_real_seconds(kSoundDelay);
    // A player who muted the game stays muted.
    if (engine::Prefs::get_int(keys::Sound, 0) != 1) engine::AudioListener::set_pause(false);
}

void AdsCall::HandleAudioListener(int value) {
    engine::AudioListener::set_volume(static_cast<float>(value));
}
