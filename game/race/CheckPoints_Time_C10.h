#pragma once
// The countdown of the fence-hit level: 25 seconds counted down (sized for a lap by the scene).
// The player loses when the fence counter raises `Check_GameOver` (at once, each time it is
// raised) and when the count reaches 0 (once); the count goes on after either.

#include "engine/core/scene.h"

namespace engine {
class Text;
}

class CheckPoints_Time_C10 : public engine::Component {
public:
    static inline bool timestop = false;
    /// The fence-hit limit was passed (raised by the fence counter).
    static inline bool Check_GameOver = false;

    engine::Ref<engine::Text> Level_Complete_Text;
    engine::Ref<engine::Node> Varnok;
    engine::Ref<engine::Node> Olvex_Camera;
    engine::Ref<engine::Node> Track1;
    engine::Ref<engine::Node> Track_Env;
    engine::Ref<engine::Text> Name;
    engine::Ref<engine::Text> Loose;
    engine::Ref<engine::Node> GameOver;
    engine::Ref<engine::Node> controllerBtn;
    engine::Ref<engine::Node> mapObj;
    engine::Ref<engine::Node> Lose;
    engine::Ref<engine::Node> Win;
    engine::Ref<engine::Text> DisplayTime;

    int Seconds = 25;
    float at = 0;
    bool Check_Seconds = false;

    void on_first_frame() override;
    void on_frame() override;

private:
    void ShowLoss();
};
