#pragma once
// The level screen's start button.

#include "engine/core/scene.h"

class LevelScript;

class StartGame : public engine::Component {
public:
    engine::Ref<LevelScript> level;

    void startLevel();

    ENGINE_METHODS(StartGame, startLevel)
};
