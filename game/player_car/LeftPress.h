#pragma once
// On the left steer button: a press shows the steering-assist rays and arms them, a release
// hides them and has any ray still running put the steering angles back to 40.

#include "engine/core/scene.h"

class LeftPress : public engine::Component {
public:
    engine::Ref<engine::Node> L_Raycast, R_Raycast, L2_Raycast, R2_Raycast;

    void In();
    void Out();

    ENGINE_METHODS(LeftPress, In, Out)
};
