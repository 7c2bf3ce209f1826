#pragma once
// Shows the banner in the garage at its first frame.

#include "engine/core/scene.h"

class GarageNew : public engine::Component {
public:
    void TestFunc();

    void on_first_frame() override;

    ENGINE_METHODS(GarageNew, TestFunc)
};
