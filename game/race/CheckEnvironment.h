#pragma once
// Brings a level's scenery in just after its first frame: the city block and the mountains.

#include "engine/core/scene.h"

class CheckEnvironment : public engine::Component {
public:
    engine::Ref<engine::Node> City1, Mountain;

    void ShowScenery();

    void on_first_frame() override;

    ENGINE_METHODS(CheckEnvironment, ShowScenery)
};
