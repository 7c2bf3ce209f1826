#pragma once
// Picks a level's track variant on its first frame: the true track and its next part on, the
// other variants off.

#include "engine/core/scene.h"

class Check_Track : public engine::Component {
public:
    engine::Ref<engine::Node> Track_T, Track_F, Track_F2, Next_T, Next_F;

    void on_first_frame() override;
};
