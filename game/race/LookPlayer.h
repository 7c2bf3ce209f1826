#pragma once
// A camera (or any object) that keeps facing a point, with an offset.

#include "engine/core/scene.h"

class LookPlayer : public engine::Component {
public:
    engine::Ref<engine::Node> lookAtPoint;
    engine::Vec3 offset{0};

    void on_frame() override;
};
