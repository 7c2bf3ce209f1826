#pragma once
// The fence-hit counter of the fence level, on each fence piece. It counts only where the start
// grid names the level "Challenge 10": a hit of the player's car adds one to "CalculateHits" and
// shows the count out of 3; the piece counts again 5 s after the car has left it; the fourth
// counted hit ends the race through the fence level's countdown.

#include "engine/core/scene.h"

namespace engine {
class Text;
}

class CollisionPlayerEnter : public engine::Component {
public:
    /// The level name under which fences count hits.
    static constexpr const char* kFenceLevel = "Challenge 10";
    /// Counted hits the player may make; one more ends the race.
    static constexpr int kAllowedHits = 3;

    engine::Ref<engine::Text> Show_Hits;
    /// This piece counts the next hit.
    bool Check_Hit = false;
    /// A hit was counted this frame.
    bool Hits = false;

    void on_first_frame() override;
    void on_frame() override;
    void on_contact_begin(const engine::Contact& contact) override;
    void on_contact_end(const engine::Contact& contact) override;

    /// The piece counts again.
    void CountAgain();

    ENGINE_METHODS(CollisionPlayerEnter, CountAgain)

private:
    bool fenceLevel_ = false;
    /// The player car's colliders touching the piece now.
    int touching_ = 0;
};
