#pragma once
// A plain lose trigger: the player car reaching it shows "YouLose" after 0.5 s, then the game
// over panel 3 s later, and stops the game 0.2 s after that.

#include "engine/core/scene.h"

namespace engine {
class Collider;
}

class LosePoint : public engine::Component {
public:
    engine::Ref<engine::Node> Track1;
    engine::Ref<engine::Node> Track_Env;
    engine::Ref<engine::Node> MapCamera;
    engine::Ref<engine::Node> Varnok;
    /// The object holding this trigger's box.
    engine::Ref<engine::Node> Lose_Point;
    engine::Ref<engine::Node> ControlPannel;
    engine::Ref<engine::Node> YouLose;
    engine::Ref<engine::Node> GameOver;

    void on_trigger_begin(engine::Collider& other) override;

    void T1();
    void T2();
    void ShowAds();
    ENGINE_METHODS(LosePoint, T1, T2, ShowAds)
};
