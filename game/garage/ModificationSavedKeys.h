#pragma once
// The tuning panel's unlock and apply buttons: unlocking car n's apply button costs 1000 coins
// once and chooses car n's tuning for the race ("Car_Chk_Sus", "Car_Chk_Cam"); an apply press
// chooses it again, and a press on a label that reads "Done" also closes the panel.

#include <vector>

#include "engine/core/scene.h"

namespace engine {
class Text;
}

class ModificationSavedKeys : public engine::Component {
public:
    /// The label every unlock sets and car 1's apply button shows.
    engine::Ref<engine::Text> Check_Text;
    /// The unlock and apply buttons, car n at n - 1.
    std::vector<engine::Ref<engine::Node>> ApplyLocked, ApplyUnLocked;
    engine::Ref<engine::Node> FreeCash;
    bool CheckOnce = false;

    /// ApplyLocked_1..ApplyLocked_7.
    void ApplyLocked_(int car);
    /// Car1UnLocked_Mod (label Check_Text) and Car2..7UnLocked_Mod (label on `txt`).
    void UnLocked_Mod(int car, engine::Node* txt);

    void on_first_frame() override;
    void on_frame() override;

    const engine::MethodTable& method_table() const override;

private:
    void ChooseForRace(int car);
    void SwapButtons(int car);
};
