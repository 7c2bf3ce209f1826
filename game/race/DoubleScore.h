#pragma once
// The result panel's score-doubling button: a finished rewarded video doubles the race's
// drift-board score "Score_Current" and adds it to the accumulated "Score". Coins are not
// doubled. One video doubles once.

#include <string>

#include "engine/core/scene.h"
#include "engine/services/secondary_ads.h"

namespace engine {
class Text;
}

class DoubleScore : public engine::Component {
public:
    /// The secondary network's game id (configuration).
    std::string secondaryID;
    /// Shows the doubled score.
    engine::Ref<engine::Text> Total_Score;
    /// The button, hidden once the score is doubled.
    engine::Ref<engine::Node> Double_Score;
    /// A video finished and its doubling is due.
    bool check = false;
    engine::Ref<engine::Node> AdnotAvailable;

    /// Button: double the score by a rewarded video.
    void ScoreDouble();
    void AdCallbackhanler(engine::ShowResult result);
    /// The doubling, once per finished video.
    void T1();
    /// Hides the notice that no video is ready.
    void dis();

    void on_first_frame() override;

    ENGINE_METHODS(DoubleScore, ScoreDouble, T1, dis)

private:
    engine::Routine DoubleAfterVideo();
    bool videoPending_ = false;
};
