#pragma once
// A tight turn: the player's car has a high drag (0.7) inside the zone and its usual 0.05 after.

#include "engine/core/scene.h"

class MyTurnZone : public engine::Component {
public:
    engine::Ref<engine::Node> myPlayer;

    void on_trigger_begin(engine::Collider& other) override;
    void on_trigger_end(engine::Collider& other) override;

private:
    void SetDrag(float drag);
};
