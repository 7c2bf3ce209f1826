#pragma once
// The start line's trigger: the first racing car across it (the player or an opponent) swaps
// the start line for the finish line `Time` seconds later. Only the first contact counts: the
// trigger switches itself off.

#include "engine/core/scene.h"

class StartPoint : public engine::Component {
public:
    engine::Ref<engine::Node> Start_Point;
    engine::Ref<engine::Node> Finish_Point;
    float Time = 0;

    /// True for the tags of racing cars: "Player", "Enemy", "Enemy2", "Enemy3", "Enemy4".
    static bool IsRacer(const engine::Node& n);

    void ShowFinish();

    void on_trigger_begin(engine::Collider& other) override;

    ENGINE_METHODS(StartPoint, ShowFinish)

private:
    bool crossed_ = false;
};
