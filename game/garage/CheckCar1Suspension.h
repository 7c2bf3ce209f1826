#pragma once
// In the race, raises the body of the car whose tuning was chosen last ("Car_Chk_Sus") by
// 0.01 per suspension level, on that car's own model (which need not be the one raced).

#include <vector>

#include "engine/core/scene.h"

class CheckCar1Suspension : public engine::Component {
public:
    /// The bodies of the seven race models, car n at n - 1.
    std::vector<engine::Ref<engine::Node>> CarSuspensionBody;

    void on_first_frame() override;
};
