#pragma once
// The free-coins and free-diamonds panel: a finished video pays 250 coins and starts a 30 s
// cooldown counted on the phone's clock ("HE", so it outlasts the panel and the run), or pays
// 100 diamonds. A press while the panel waits for a video or a cooldown does nothing.
//
// Lifecycle:
//   on_first_frame()  the buttons accept a press; the secondary network started;
//   on_frame()        the cooldown check, while it runs.

#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene.h"
#include "engine/services/secondary_ads.h"

namespace engine {
class Text;
}

class CreditVideoAdd : public engine::Component {
public:
    static constexpr int kCoins = 250;
    static constexpr int kDiamonds = 100;
    static constexpr int kCooldownSeconds = 30;

    /// The secondary network's game id (configuration).
    std::string secondaryID;
    engine::AudioClipPtr Click;
    /// Shown while a video can be watched.
    engine::Ref<engine::Node> spin;
    /// Holds the countdown.
    engine::Ref<engine::Node> Timer;
    engine::Ref<engine::Text> RTime;
    /// The cooldown check runs.
    bool timerRun = false;
    engine::Ref<engine::Node> AdnotAvailable;
    /// The buttons accept a press.
    bool Ad_Check = false;

    /// Button: free coins.
    void FiveStarButton();
    /// Button: free diamonds.
    void watchDiamondAd();
    void ShowAD(const std::string& zone);
    void ShowDiamondAD(const std::string& zone);
    void AdCallbackhanler(engine::ShowResult result);
    void CallDiamondListener(engine::ShowResult result);
    /// The cooldown: the countdown "0:30".."0:1", then "Free".
    void TimeCheck();
    /// Hides the notice that no video is ready.
    void dis();

    /// Seconds since the stored video time, or nothing when "HE" is missing or unreadable.
    static std::optional<std::int64_t> SecondsSinceVideo();

    void on_first_frame() override;
    void on_frame() override;

    ENGINE_METHODS(CreditVideoAdd, FiveStarButton, watchDiamondAd, TimeCheck, dis)

private:
    void Offer(const std::string& zone, bool diamonds);
};
