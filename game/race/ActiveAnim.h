#pragma once
// An object swap: `Car1` is shown at once and replaced by `Car2` `Time` seconds later.

#include "engine/core/scene.h"

class ActiveAnim : public engine::Component {
public:
    engine::Ref<engine::Node> Car1;
    engine::Ref<engine::Node> Car2;
    float Time = 0;

    void Swap();

    void on_first_frame() override;

    ENGINE_METHODS(ActiveAnim, Swap)
};
