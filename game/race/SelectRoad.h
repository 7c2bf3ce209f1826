#pragma once
// Shows the desert road for the desert levels and the city road for every other "StartRace"
// (none chosen, the tutorial and numbers past the last level included).

#include "engine/core/scene.h"

class SelectRoad : public engine::Component {
public:
    engine::Ref<engine::Node> desertRoad;
    engine::Ref<engine::Node> cityRoad;

    /// Levels 3, 6, 10, 11, 13 and 15 are raced in the desert.
    static bool IsDesertLevel(int level);

    void on_first_frame() override;
};
