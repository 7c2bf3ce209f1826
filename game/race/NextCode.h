#pragma once
// The result board on the result panel that a finish or lose gate shows: the place line, the
// flat points of the rule levels, Next, Last and the level skip by a rewarded video.
//
// Lifecycle:
//   on_switch_on()    every showing: an interstitial, and the in-house promotion shown;
//   on_first_frame()  the network started, the board made current, the place line, the flat
//                     points paid, the audio paused, the panel's two parts swapped.
// The last career level leads on to the level screen, never to a level that does not exist.

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/services/secondary_ads.h"

namespace engine {
class Text;
}

class NextCode : public engine::Component {
public:
    /// The last career level: Next and the skip after it lead to the level screen.
    static constexpr int kLastLevel = 15;

    /// The running result board.
    static inline engine::Ref<NextCode> instance;
    /// The player's finishing place (1-based), written by the arrival counters; 0 or below
    /// when the race ended without one.
    static inline int playerPosition = 1;

    /// Set when the board starts and after a finished video; nothing reads it.
    bool Secondary_Ad = false;
    /// Holds the ScoreCheck the flat points of the rule levels are paid through.
    engine::Ref<engine::Node> scoreObj;
    /// The place line.
    engine::Ref<engine::Text> randText;
    /// The place texts, entry n-1 for place n.
    std::vector<std::string> position = {"1st Position", "2nd Position", "3rd Position",
                                         "4th Position", "5th Position", "6th Position"};
    engine::Ref<engine::Node> InternetAvaliability;
    engine::Ref<engine::Node> AdNotAvailable;
    /// The secondary network's game id (configuration).
    std::string secondaryID;
    /// Two parts of the panel, swapped when the board starts.
    engine::Ref<engine::Node> firstObject;
    engine::Ref<engine::Node> secondObject;
    /// The in-house promotion shown over the result panel.
    engine::Ref<engine::Node> localAds;

    /// The place text of `place`, empty outside 1..6 (and beyond the scene's list).
    std::string PlaceText(int place) const;

    /// Button: the next level.
    void N_Start();
    /// Button: back to level 1.
    void N_Last();
    /// Button: skip the level by a rewarded video.
    void ShowAd();
    /// The video offer of `placement`, after the network test.
    void ShowAD(const std::string& placement);
    void AdCallbackhanler(engine::ShowResult result);
    void skipLevel();
    /// After a skip: into the garage, which leads on to the next level by itself.
    void T1();
    /// Hides the notice that no video is ready.
    void dis();
    /// Shows the panel's second part.
    void EnableSecond();

    void on_switch_on() override;
    void on_first_frame() override;

    ENGINE_METHODS(NextCode, N_Start, N_Last, ShowAd, skipLevel, T1, dis, EnableSecond)

private:
    bool videoPending_ = false;
    bool skipToLevelScreen_ = false;
};
