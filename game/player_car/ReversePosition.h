#pragma once
// On reversed courses (levels 3 and 9) the guide arrows are mirrored.

#include <vector>

#include "engine/core/scene.h"

class ReversePosition : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> arrowList;

    void on_first_frame() override;
};
