#pragma once
// Below the course: the first time the player's car falls into it, 2 s later the cars go, the
// game-over panel shows and the sound pauses. Later falls do nothing. A race already over by its
// clock or rule timer (`RaceOver` shown) is not ended twice, and a fall that ends the race stops
// that clock (`RaceClock` hidden), so its own loss cannot follow. Nor does a fall after the
// player has reached the finish line (any of `FinishResult` shown) turn that result into a loss.

#include <vector>

#include "engine/core/scene.h"

class GameOverPlayerFall : public engine::Component {
public:
    engine::Ref<engine::Node> Player_Car, Enemy_Car, GameOver;
    /// The level's race clock or rule timer, and the result panel it shows when the race ends.
    engine::Ref<engine::Node> RaceClock, RaceOver;
    /// What the finish line shows from the player's arrival on: its end camera, banners and
    /// result panels.
    std::vector<engine::Ref<engine::Node>> FinishResult;
    bool onetimeAd = false;

    void on_trigger_begin(engine::Collider& other) override;
    void EndRace();

    ENGINE_METHODS(GameOverPlayerFall, EndRace)
};
