#pragma once
// Drives its object along its own x axis at `speed` units a second; entering the trigger named
// "CarPosEnd" puts it back at `startPos`, so it passes again and again.

#include "engine/core/scene.h"

class GarageCarMove : public engine::Component {
public:
    engine::Ref<engine::Node> startPos;
    int speed = 5;

    void on_frame() override;
    void on_trigger_begin(engine::Collider& other) override;
};
