#pragma once
// The ad swatch's video: on the paint shop's ad panel, it plays a rewarded video on the
// secondary network and, once the video is finished, unlocks and selects the swatch the garage
// controller holds waiting (carIndex, colorIndex). Offline it shows the no-internet notice;
// with no video ready, a short notice for 1.9 s. Failed and skipped videos grant nothing.

#include <string>

#include "engine/core/scene.h"

namespace engine {
enum class ShowResult;
}
class GarageCode;

class BuyColorByAd : public engine::Component {
public:
    engine::Ref<engine::Node> InternetAvaliability, AdNotAvailable, nextButton;
    /// The secondary network's game id.
    std::string secondaryID;
    engine::Ref<GarageCode> garageController;
    int colorIndex = 0;
    bool Check_Ads = false;

    void ShowAd(int colorIndex);
    void ShowAD(std::string zone);
    void AdCallbackhanler(engine::ShowResult result);
    void dis();

    void on_first_frame() override;

    ENGINE_METHODS(BuyColorByAd, ShowAd, ShowAD, dis)
};
