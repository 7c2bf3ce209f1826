#pragma once
// On the player's car: its own sounds play flat (2D), so the engine is heard the same whatever
// the camera's distance. Applied 1 s of real time after the start, once the car's sound set-up
// has made its sources.

#include "engine/core/routine.h"
#include "engine/core/scene.h"

class MyPlayer : public engine::Component {
public:
    engine::Ref<engine::Node> audioSourceChild;

    void on_first_frame() override;
    engine::Routine FlattenSounds();

    ENGINE_METHODS(MyPlayer, FlattenSounds)
};
