#pragma once
// Effects chosen by career completion: the play effects once all fifteen levels are won
// ("CLevel2" above 15), the camera effects before that. The first entry of each list is used.

#include <vector>

#include "engine/core/scene.h"

class CameraEffects : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> cameraEffects;
    std::vector<engine::Ref<engine::Node>> playEffects;

    /// Button: chooses the effects again.
    void playGame();

    void on_first_frame() override { playGame(); }

    ENGINE_METHODS(CameraEffects, playGame)
};
