#pragma once
// Below the course: the first time the player's car falls into it, 2 s later the cars go, the
// game-over panel shows and the sound pauses. Later falls do nothing. A race already over by its
// clock or rule timer (`RaceOver` shown) is not ended twice, and a fall that ends the race stops
// that clock (`RaceClock` hidden), so its own loss cannot follow.

#include "engine/core/scene.h"

class GameOverPlayerFall : public engine::Component {
public:
    engine::Ref<engine::Node> Player_Car, Enemy_Car, GameOver;
    /// The level's race clock or rule timer, and the result panel it shows when the race ends.
    engine::Ref<engine::Node> RaceClock, RaceOver;
    bool onetimeAd = false;

    void on_trigger_begin(engine::Collider& other) override;
    void EndRace();

    ENGINE_METHODS(GameOverPlayerFall, EndRace)
};
