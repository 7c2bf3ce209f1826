#pragma once
// Gives the scene its level's sky material on its first frame.

#include <memory>

#include "engine/core/scene.h"
#include "engine/render/material.h"

class ChangeSkyBox : public engine::Component {
public:
    engine::Ref<engine::Node> Camera;  // not used
    int FarValue = 0;                  // not used
    std::shared_ptr<engine::Material> Skybox_Changer;
    float RotationSpeed = 3;  // not used

    void on_first_frame() override;
};
