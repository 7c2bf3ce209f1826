#pragma once
// A trigger at the edge of the city: while the player's car is inside, `Cam_Far`'s camera sees
// 1000 m; once it leaves, 250 m, and the two city blocks `City1` and `City2` come on (and stay).

#include "engine/core/scene.h"

class PlayerEnter : public engine::Component {
public:
    engine::Ref<engine::Node> Cam_Far;
    engine::Ref<engine::Node> City1, City2;

    void on_trigger_begin(engine::Collider& other) override;
    void on_trigger_end(engine::Collider& other) override;

private:
    void SetFar(float metres);
};
