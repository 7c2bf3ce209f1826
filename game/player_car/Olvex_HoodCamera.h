#pragma once
// The mount point of the hood view on a car.

#include "engine/core/scene.h"

class Olvex_HoodCamera : public engine::Component {
public:
    /// Turns the body's interpolation off for one physics step and on again, so the view does
    /// not shake when the camera is put on the hood.
    void FixShake();
    engine::Routine FixShakeDelayed();

    void on_first_frame() override;

    ENGINE_METHODS(Olvex_HoodCamera, FixShake, FixShakeDelayed)
};
