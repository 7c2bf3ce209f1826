#pragma once
// On the player's car: parked opponents behind it are released (their bodies made
// non-kinematic) once they drop out of two rays cast backwards from 1 m either side of the car
// (world x, not the car's own sides).

#include "engine/core/scene.h"

class PlayerSensor : public engine::Component {
public:
    int tightRayLength = 10;
    engine::Ref<engine::Node> temp;

    void on_frame() override;

private:
    /// One ray; true when it hit.
    bool Ray(const engine::Vec3& from);
    void Release();
};
