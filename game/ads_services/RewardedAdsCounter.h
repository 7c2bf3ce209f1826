#pragma once
// The car-unlock panels that count finished videos in a saved key and unlock their car once
// enough have finished: RewardedAdsCounter for car 2 (five videos), RewardedAdsCounter12 for
// car 5 (six). The count persists across runs, and the label shows the videos already watched.
// One implementation; each class is a row of what differs.
//
// Lifecycle:
//   on_first_frame()  the label check runs; the secondary network started;
//   on_frame()        while the check runs: the label, or the unlock and the panel closed
//                     0.1 s later.

#include <string>

#include "engine/core/scene.h"
#include "engine/services/secondary_ads.h"

namespace engine {
class Text;
}

/// What one car's counter panel does differently.
struct AdsCounterRow {
    const char* countKey;
    /// The last count with a label ("n/5"); the car unlocks at the count after it.
    int lastLabel;
    const char* unlockKeys[2];
    /// Offline, the panel shows the no-internet panel before it tries the video anyway.
    bool offlineNotice;
};

class AdsCounterPanel : public engine::Component {
public:
    engine::Ref<engine::Node> InternetAvaliability;
    engine::Ref<engine::Node> RewardPannel;
    engine::Ref<engine::Node> RewardPannelImage;
    /// The secondary network's game id (configuration).
    std::string secondaryID;
    engine::Ref<engine::Node> Button;
    engine::Ref<engine::Node> Counter;
    engine::Ref<engine::Node> BuyCar2;
    engine::Ref<engine::Node> FreeCash;
    /// The progress label.
    engine::Ref<engine::Text> Show_Watch_Ads;
    engine::Ref<engine::Node> AdNotAvailable;
    /// The label and unlock check runs.
    bool Check_Ads = false;

    /// Button: watch one more video.
    void ShowAd();
    void ShowAD(const std::string& zone);
    void AdCallbackhanler(engine::ShowResult result);
    /// Closes the panel after the unlock.
    void T1();
    /// Hides the notice that no video is ready.
    void dis();

    void on_first_frame() override;
    void on_frame() override;

    ENGINE_METHODS(AdsCounterPanel, ShowAd, T1, dis)

protected:
    explicit AdsCounterPanel(const AdsCounterRow& row) : row_(row) {}
    /// The objects hidden at the unlock besides the common ones.
    virtual void HideExtra() {}

private:
    void Unlock();
    const AdsCounterRow& row_;
};

class RewardedAdsCounter : public AdsCounterPanel {
public:
    static const AdsCounterRow kRow;
    RewardedAdsCounter() : AdsCounterPanel(kRow) {}
};

class RewardedAdsCounter12 : public AdsCounterPanel {
public:
    static const AdsCounterRow kRow;
    /// One more object of this panel, hidden at the unlock.
    engine::Ref<engine::Node> Text_;
    RewardedAdsCounter12() : AdsCounterPanel(kRow) {}

protected:
    void HideExtra() override;
};
