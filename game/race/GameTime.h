#pragma once
// The race clock: 150 seconds counted down, one per second; the tick after it shows "00:-01"
// loses the race once (panels, "YOU LOSE", audio paused, time scale 0). A finish gate stops it
// by hiding its object.
//
// `timeInstance` is the running clock; many levels carry none, so every reader handles it
// empty, and it empties by itself when the clock's object is destroyed.

#include "engine/core/scene.h"

namespace engine {
class Text;
}

class GameTime : public engine::Component {
public:
    /// The running race clock (set when a clock starts); 150 - `Seconds` is the race time.
    static inline engine::Ref<GameTime> timeInstance;
    static inline bool timestop = false;

    engine::Ref<engine::Node> ControlButtons;
    engine::Ref<engine::Node> Track1;
    engine::Ref<engine::Node> Track_Env;
    engine::Ref<engine::Text> DisplayTime;
    engine::Ref<engine::Text> LevelComplete_Text;
    engine::Ref<engine::Node> GameOverPanel;
    engine::Ref<engine::Node> loosPanel;
    engine::Ref<engine::Node> winPanel;

    /// Remaining race seconds.
    int Seconds = 150;
    float at = 0;
    /// The loss has not run yet.
    bool CheckSound = false;

    /// Seconds of race run on the running clock, or 0 when no clock runs.
    static int ElapsedSeconds();

    void on_first_frame() override;
    void on_frame() override;

private:
    void Lose();
};
