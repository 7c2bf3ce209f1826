#pragma once
// Scrolls a road picture: every frame its texture slides by frame time x scrollSpeed.

#include "engine/core/scene.h"

namespace engine {
class Image;
}

class MoveRoad : public engine::Component {
public:
    float scrollSpeed = 0.5f;
    float offset = 0;
    engine::Ref<engine::Image> roadMat;

    void on_frame() override;
};
