#pragma once
// The rim shop of the garage: tapping a locked rim previews it on the showroom car's four
// wheels and arms the buy button; tapping an owned rim equips it; the buy pays for the rim
// previewed last (or, short of coins, offers the video of rim 2 or the free-coins panel). Each
// frame the lock overlays of owned rims are hidden. The previews C{n}_Wheel_{k}Lock and the
// selects Car{n}_Wheel_{k} are generated from the rim rows (RimPrices.h).

#include <array>
#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace engine {
enum class ShowResult;
class Text;
}  // namespace engine

class Garage_Car_Wheels : public engine::Component {
public:
    /// The rim shop of the open garage.
    static inline engine::Ref<Garage_Car_Wheels> Instance;

    std::string secondaryID;
    /// The preview lists: Tyres_Car[n - 1][w - 1] is wheel w of showroom car n (11 entries,
    /// entry 0 the stock rim).
    std::array<std::array<std::vector<engine::Ref<engine::Node>>, 4>, 7> Tyres_Car;
    /// The lock overlays: CarWheels_Lock[l - 1] is Car{l}Wheels_Lock, entry k - 2 covering
    /// rim k of the car that list serves.
    std::array<std::vector<engine::Ref<engine::Node>>, 7> CarWheels_Lock;
    /// The buy control with its price (also the garage's rim buy panel).
    engine::Ref<engine::Node> Buy_Wheel;
    engine::Ref<engine::Node> Text_To_Purchase, Watch_RewardedAd;
    engine::Ref<engine::Node> lockBtn, selectBtn;
    engine::Ref<engine::Node> FreeCash;
    engine::Ref<engine::Text> Cash_Prices;
    /// The rim key the next finished video unlocks.
    std::string WheelName;
    bool UnlockWheel = true;
    engine::Ref<engine::Node> AdNotAvailable;
    engine::Ref<engine::Node> nextBtn;

    void lockPlay(bool isLock);
    /// The preview C{n}_Wheel_{k}Lock.
    void PreviewRim(int car, int k);
    /// The select Car{n}_Wheel_{k}.
    void SelectRim(int car, int k);
    void Buy_Wheel_Button();
    void ShowAD(std::string zone);
    void AdCallbackhanler(engine::ShowResult result);
    void dis();
    /// Puts the stock rim back on every preview list.
    void ReSetTyre();

    void on_first_frame() override;
    void on_frame() override;
    void on_destroy() override;

    const engine::MethodTable& method_table() const override;

private:
    void Equip(int car, int k);
    void ShowPrompt(bool video);
    void ShowNotice();
};
