#pragma once
// In the race, sets the camber of four wheels to -1.5 degrees per camber level of the car whose
// tuning was chosen last ("Car_Chk_Cam"), whichever car those wheels belong to.

#include <vector>

#include "engine/core/scene.h"

class CheckCarCamber : public engine::Component {
public:
    /// Entries 0..3 carry the wheel colliders.
    std::vector<engine::Ref<engine::Node>> CamberValue;

    void on_first_frame() override;
};
