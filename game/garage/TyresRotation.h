#pragma once
// Spins its object 30 degrees a frame about its own x axis while the game runs at full speed.

#include "engine/core/scene.h"

class TyresRotation : public engine::Component {
public:
    /// Not used: the component turns its own object.
    engine::Ref<engine::Node> Wheel;

    void on_frame() override;
};
