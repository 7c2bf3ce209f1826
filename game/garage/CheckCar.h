#pragma once
// The race-start car choice: shows the model of the chosen car ("Choose_Cars", 1 when the key
// is missing) and its headlight, hiding the other models. A choice outside 1..7 changes nothing.

#include <vector>

#include "engine/core/scene.h"

class CheckCar : public engine::Component {
public:
    /// One model per car (entry n-1 for car n).
    std::vector<engine::Ref<engine::Node>> Cars;
    /// Headlights parallel to Cars, or empty.
    std::vector<engine::Ref<engine::Node>> CarLight;

    void on_first_frame() override;

    /// Shows entry `index` of `list` and hides the others; an index past the list's end only
    /// hides. Shared with CheckCar1.
    static void ShowOnly(const std::vector<engine::Ref<engine::Node>>& list, int index);
};
