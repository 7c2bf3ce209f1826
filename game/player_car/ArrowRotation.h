#pragma once
// The guide arrow: looks at the active collection point while there is one.

#include <vector>

#include "engine/core/scene.h"

class ArrowRotation : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> ObjectPosition;

    void on_frame() override;
};
