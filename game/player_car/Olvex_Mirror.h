#pragma once
// A mirror camera on a car: a flipped projection, on while its car is driven.

#include "engine/core/scene.h"
#include "engine/render/camera.h"

class Olvex_CarControllerV3;

class Olvex_Mirror : public engine::Component {
public:
    engine::Ref<engine::Camera> cam;
    engine::Ref<Olvex_CarControllerV3> carController;

    void on_first_frame() override;
    void on_frame() override;
};
