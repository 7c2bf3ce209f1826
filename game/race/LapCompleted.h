#pragma once
// The lap counter display at the lap line: the player's first crossing moves the display on to
// the last lap and switches on the checkpoints of the next lap, `Time` seconds later.

#include <vector>

#include "engine/core/scene.h"

class LapCompleted : public engine::Component {
public:
    /// Kept for the scene; not used.
    engine::Ref<engine::Node> Lap_Point;
    /// The next lap's checkpoint colliders (three used).
    std::vector<engine::Ref<engine::Node>> CheckCollider2;
    /// The lap texts (three used).
    std::vector<engine::Ref<engine::Node>> Laps;
    float Time = 0;

    void NextLap();

    void on_first_frame() override;
    void on_trigger_begin(engine::Collider& other) override;

    ENGINE_METHODS(LapCompleted, NextLap)

private:
    void SetLap(std::size_t i, bool on);
    bool crossed_ = false;
};
