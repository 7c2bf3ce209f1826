#pragma once
// The checkpoint time trial: 25 seconds counted down, each checkpoint adding 25. The clock is
// white above 10 s and red (pulsing) at 10 or less; at 0 the player loses once, and the count
// goes on below 0.

#include "engine/core/scene.h"

namespace engine {
class Text;
}

class CheckPoints_Time : public engine::Component {
public:
    static inline bool timestop = false;

    engine::Ref<engine::Text> Level_Complete_Text;
    /// The player car.
    engine::Ref<engine::Node> Varnok;
    /// The chase camera object.
    engine::Ref<engine::Node> Olvex_Camera;
    engine::Ref<engine::Node> Track1;
    engine::Ref<engine::Node> Track_Env;
    /// The lose panel's row.
    engine::Ref<engine::Text> Name;
    engine::Ref<engine::Text> Loose;
    /// The result panel.
    engine::Ref<engine::Node> GameOver;
    engine::Ref<engine::Node> controlBtn;
    engine::Ref<engine::Node> positionPanel;
    engine::Ref<engine::Node> Lose;
    engine::Ref<engine::Node> Win;
    /// The clock text; its parent carries the animator that pulses it.
    engine::Ref<engine::Text> DisplayTime;

    int Seconds = 25;
    float at = 0;
    /// The loss has not run yet.
    bool Check_Seconds = false;

    void on_first_frame() override;
    void on_frame() override;
};

namespace trial_loss {
/// The lose row of a trial: "You" / "Lose" in yellow, the lose part shown, "You   Lose",
/// the result panel shown, audio paused, the player car hidden and the chase camera shown.
void Show(engine::Text* name, engine::Text* loose, engine::Node* lose, engine::Node* win,
          engine::Text* level_complete, engine::Node* game_over, engine::Node* car,
          engine::Node* camera);
/// The clock white above 10 s, else red with its pulse switched on.
void Colour(engine::Text* display, int seconds);
}  // namespace trial_loss
