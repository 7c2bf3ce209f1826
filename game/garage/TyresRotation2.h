#pragma once
// Spins its object backwards 30 degrees a frame: the first time it shows, for 2.8 s; every
// later showing until it is switched off.

#include "engine/core/scene.h"

class TyresRotation2 : public engine::Component {
public:
    bool isRotate = true;
    bool once = false;

    void stopWheel();

    void on_switch_on() override;
    void on_frame() override;

    ENGINE_METHODS(TyresRotation2, stopWheel)
};
