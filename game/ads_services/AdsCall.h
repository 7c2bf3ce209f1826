#pragma once
// Buttons and animation events reach the ad manager, the analytics and the audio listener
// through this one component. Each operation does nothing when what it calls is missing.

#include <string>

#include "engine/core/scene.h"

class AdsCall : public engine::Component {
public:
    /// Real seconds before SetSound lets the audio play again.
    static constexpr double kSoundDelay = 0.2;

    void ShowInterstitial();
    void HandleBanner(bool isShow);
    void HandleRect(bool isShow);
    void HandleRectPosition(const std::string& str);
    void GameplayTelemetryEvent(const std::string& eventStr);
    /// Records the reward id and asks the manager for a rewarded video; with no manager,
    /// nothing at all (not even the id).
    void ShowRewarded(const std::string& id);
    /// After 0.2 s of real time the audio plays again, unless the player muted it.
    void SetSound();
    /// The volume of everything heard: 0 silent, 1 full.
    void HandleAudioListener(int value);

    ENGINE_METHODS(AdsCall, ShowInterstitial, HandleBanner, HandleRect, HandleRectPosition,
                   GameplayTelemetryEvent, ShowRewarded, SetSound, HandleAudioListener)

private:
    engine::Routine ResumeSound();
};
