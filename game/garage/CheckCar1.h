#pragma once
// The race-start car choice with the arrow pick: shows the chosen car's model ("Choose_Cars",
// no change when the key is missing or outside 1..7) and, on the object tagged "PlayerParent",
// one of two arrows: entry 1 for car 7, entry 0 for every other value.

#include <vector>

#include "engine/core/scene.h"

class CheckCar1 : public engine::Component {
public:
    static constexpr const char* PlayerParent = "PlayerParent";

    /// One model per car (entry n-1 for car n).
    std::vector<engine::Ref<engine::Node>> Cars;
    /// Two arrows, or empty.
    std::vector<engine::Ref<engine::Node>> ArrowList;

    void on_first_frame() override;

private:
    void ChooseArrow();
};
