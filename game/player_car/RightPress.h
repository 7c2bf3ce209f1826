#pragma once
// On the right steer button: the same press and release as LeftPress.

#include "engine/core/scene.h"

class RightPress : public engine::Component {
public:
    engine::Ref<engine::Node> L_Raycast, R_Raycast, L2_Raycast, R2_Raycast;

    void In();
    void Out();

    ENGINE_METHODS(RightPress, In, Out)
};
