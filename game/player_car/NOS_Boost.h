#pragma once
// On the NOS pedal: its boost effect hides while the pedal is pressed and shows on release.

#include "engine/core/scene.h"

class NOS_Boost : public engine::Component {
public:
    engine::Ref<engine::Node> Boost_Effect;
    void In();
    void Out();
    ENGINE_METHODS(NOS_Boost, In, Out)
};
