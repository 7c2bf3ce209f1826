#pragma once
// A two-dot loading marker: the first dot, then 0.2 s later the second.

#include "engine/core/scene.h"

class Dots : public engine::Component {
public:
    engine::Ref<engine::Node> Dot1, Dot2;

    void T1();

    void on_first_frame() override;
    void on_frame() override;

    ENGINE_METHODS(Dots, T1)

private:
    bool updated_ = false;
};
