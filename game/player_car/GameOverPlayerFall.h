#pragma once
// Below the course: the first time the player's car falls into it, 2 s later the cars go, the
// game-over panel shows and the sound pauses. Later falls do nothing.

#include "engine/core/scene.h"

class GameOverPlayerFall : public engine::Component {
public:
    engine::Ref<engine::Node> Player_Car, Enemy_Car, GameOver;
    bool onetimeAd = false;

    void on_trigger_begin(engine::Collider& other) override;
    void EndRace();

    ENGINE_METHODS(GameOverPlayerFall, EndRace)
};
