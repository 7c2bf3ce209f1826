#pragma once
// Controls that need the internet: on when the phone had a network as the scene started, off
// otherwise. It does not look again later.

#include <vector>

#include "engine/core/scene.h"

class DisableControl : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> disableControl;
    void on_first_frame() override;
};
