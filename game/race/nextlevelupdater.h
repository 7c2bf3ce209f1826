#pragma once
// Shows the one per-level object of "CLevel" (entry n-1 for level n) and hides the other 14;
// any other "CLevel" leaves them all as they are.

#include <vector>

#include "engine/core/scene.h"

class nextlevelupdater : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> levels;

    void on_first_frame() override;
};
