#pragma once
// The start-up loader: frame rate 60 without vertical sync, time scale 1, the start-up career
// flags, and 0.1 s later the load of "Scene 1".

#include "engine/core/scene.h"

class LoadingAssets : public engine::Component {
public:
    void T1();

    void on_first_frame() override;

    ENGINE_METHODS(LoadingAssets, T1)
};
