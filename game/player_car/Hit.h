#pragma once
// A turn marker: when the player's car passes, the marked object turns to `Rotation_Y` degrees
// of yaw (its pitch and roll kept).

#include "engine/core/scene.h"

class Hit : public engine::Component {
public:
    engine::Ref<engine::Node> Car;
    float Rotation_Y = 0;

    void on_trigger_begin(engine::Collider& other) override;
};
