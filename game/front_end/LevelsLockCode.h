#pragma once
// The level screen's unlock record and lock overlays, and its auto-start.
//
//   wake         with the auto-start flag set (a race asked for its next race), the flag is
//                cleared, the level list hidden and the selected race started 1 s later;
//                otherwise the list is shown and the start animation hidden;
//   first frame  "Locke1".."Locke{CLevel2}" written 1 (the record only grows);
//   first update the overlays of the unlocked levels hidden, "Count_Challenges" counted.

#include <vector>

#include "engine/core/scene.h"

namespace engine {
class Text;
}

class LevelScript;

class LevelsLockCode : public engine::Component {
public:
    engine::Ref<engine::Text> CountChallenges;
    /// Entry n - 2 covers the card of level n (n = 2..15).
    std::vector<engine::Ref<engine::Node>> Lock;
    std::vector<engine::Ref<engine::Text>> DescriptionData;
    engine::Ref<LevelScript> sl;
    /// The overlays still have to be refreshed.
    bool checkLevels = false;
    engine::Ref<engine::Node> levelSelectionOption, LevelGUI;
    engine::Ref<engine::Node> startAnimation;
    engine::Ref<engine::Node> FreeCash_Pannel, InternetAvaliability;

    void Free_Cash();
    void FreeCash_Close();
    void T1();
    /// The auto-start's race start.
    void waitForLoad();

    void on_wake() override;
    void on_first_frame() override;
    void on_frame() override;

    ENGINE_METHODS(LevelsLockCode, Free_Cash, FreeCash_Close, T1, waitForLoad)

private:
    void setLock();
    void RefreshLocks();
    void ShowLevelList();
};
