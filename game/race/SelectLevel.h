#pragma once
// The level activator: on its first frame it switches on the one level object that "StartRace"
// names (or the tutorial level while "EndTutorial" is 0). It also holds the arrival-time list
// and the coin label that the finish gates and scorers reach through scoreInstance, and pays
// the coin reward of rewarded videos watched in the race while it is switched on.

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/event.h"
#include "engine/core/scene.h"

namespace engine {
class Text;
}

class SelectLevel : public engine::Component {
public:
    /// The running level activator, set on its first frame.
    static inline engine::Ref<SelectLevel> scoreInstance;

    /// Level objects in level order (entry n-1 for career level n), then the tutorial level.
    std::vector<engine::Ref<engine::Node>> Levels;
    /// The opponents' brake zones, switched on before the level object.
    engine::Ref<engine::Node> brakeZoneObj;
    /// Arrival times in whole seconds, in arrival order, for the result rows.
    std::vector<int> playerCar;
    /// The coin label.
    engine::Ref<engine::Text> lcoin;
    /// Click of the Back button.
    engine::AudioClipPtr Click;

    /// The coin label shows "Coins".
    void updateScroe();
    /// Button: back to the menu.
    void Back();
    /// The ad manager's reward event: "100+" pays 100 coins; other rewards are not ours.
    void GiveEarnedReward(const std::string& networkId);

    void on_switch_on() override;
    void on_switch_off() override;
    void on_first_frame() override;

    ENGINE_METHODS(SelectLevel, updateScroe, Back)

private:
    void ActivateLevel();
    engine::Event<const std::string&>::Id reward_id_ = 0;
};
