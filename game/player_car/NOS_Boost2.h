#pragma once
// A pedal pair handler: Boost_In lets the race and NOS pedals go and hides the start and end
// marks; Boost_Out holds both pedals and shows the start mark again.

#include "engine/core/scene.h"

class NOS_Boost2 : public engine::Component {
public:
    /// Pedal objects with an Olvex_UIController.
    engine::Ref<engine::Node> Race;
    engine::Ref<engine::Node> Nos;
    engine::Ref<engine::Node> Start_;
    engine::Ref<engine::Node> End_;
    bool CheckBoost = false;

    void Boost_In();
    void Boost_Out();
    void on_first_frame() override;
    ENGINE_METHODS(NOS_Boost2, Boost_In, Boost_Out)
};
