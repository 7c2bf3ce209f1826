#pragma once
// Notes a tap on its object (a pointer going down over its collider).

#include "engine/core/scene.h"

class WheelClicked : public engine::Component {
public:
    void on_frame() override;
};
