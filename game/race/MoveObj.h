#pragma once
// Records how far a moving car has come along z from a point: while the car of `targetPos`
// goes faster than 1 km/h, `deltaZ` = its local z − `prePoint`. Nothing reads it yet.

#include "engine/core/scene.h"

class MoveObj : public engine::Component {
public:
    engine::Ref<engine::Node> targetPos;
    float deltaZ = 0, prePoint = 0, offX = 0, offY = 0, offZ = 0;

    void on_frame() override;
};
