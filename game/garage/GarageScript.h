#pragma once
// Lets the garage run: switched on, it sets the time scale to 1 (a race may have left it at 0)
// and hides the loading screen.

#include "engine/core/scene.h"

class GarageScript : public engine::Component {
public:
    engine::Ref<engine::Node> loadingScene;

    void on_switch_on() override;
};
