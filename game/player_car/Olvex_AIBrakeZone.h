#pragma once
// A trigger volume where the computer drivers slow down: inside it they hold `targetSpeed`.

#include "engine/core/component.h"

class Olvex_AIBrakeZone : public engine::Component {
public:
    /// km/h a driver holds inside the zone.
    float targetSpeed = 750;
    /// Kept for the course editor; the drivers read only the speed.
    int targetRadius = 15;
    int maxSteerAngle = 220;
};
