#pragma once
// Shows the intro's opponent cars of the level being raced: entry n-1 of `levels` for level n.

#include <vector>

#include "engine/core/scene.h"

class ShowAICar : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> levels;

    void on_wake() override;
};
