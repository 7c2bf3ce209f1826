#pragma once
// One collection point (a trigger under the chain's root): the player's car entering it takes
// the chain's active point.

#include "engine/core/scene.h"

class PointCollission : public engine::Component {
public:
    int index_ = 0;

    void on_trigger_begin(engine::Collider& other) override;
};
