#pragma once
// A plain win trigger: the player car reaching it pays a fixed number of coins once, then the
// end camera, "YouWin" and after 4 s the result panel. It writes no rows and does not advance
// the career.

#include "engine/core/scene.h"

namespace engine {
class Collider;
}

class FinishPoint : public engine::Component {
public:
    /// Coins paid on arrival.
    int Score = 0;
    engine::Ref<engine::Node> AudioListener1;
    engine::Ref<engine::Node> AudioListener2;
    engine::Ref<engine::Node> Olvex_MainCamera;
    engine::Ref<engine::Node> End_Camera;
    engine::Ref<engine::Node> MapCamera;
    engine::Ref<engine::Node> ControlPannel;
    engine::Ref<engine::Node> Finish_Particle;
    engine::Ref<engine::Node> Varnok;
    engine::Ref<engine::Node> Finsih_Point;
    engine::Ref<engine::Node> Track1;
    engine::Ref<engine::Node> Track_Env;
    engine::Ref<engine::Node> YouWin;
    engine::Ref<engine::Node> LevelComplete;
    /// The coins are not paid yet.
    bool Score_Check = true;

    void on_first_frame() override;
    void on_trigger_begin(engine::Collider& other) override;

    void T1();
    void T2();
    void ShowAds();
    ENGINE_METHODS(FinishPoint, T1, T2, ShowAds)
};
