#pragma once
// A push button: each press adds an acceleration of 1000 m/s^2 for one physics step along this
// object's forward direction to the vehicle's rigid body, whatever its mass.

#include "engine/core/scene.h"

class Nitro : public engine::Component {
public:
    engine::Ref<engine::Node> vehicle;
    bool isReady = false;
    /// Not used.
    float waitTime = 0;

    void Key() { Nitrous(); }
    void Nitrous();
    ENGINE_METHODS(Nitro, Key, Nitrous)
};
