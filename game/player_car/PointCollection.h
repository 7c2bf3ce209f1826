#pragma once
// A chain of collection points: one point is shown at a time and the guide arrow looks at it;
// the player's car takes it and the next one appears. The active index and the arrow's target
// are class-wide (the points read them), and a new chain starts them again at its first point.

#include <vector>

#include "engine/core/scene.h"

class PointCollection : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> Points;
    static inline int Index = 0;
    static inline engine::Ref<engine::Node> ArrowRotationGameObject;

    void on_wake() override;
    /// The player took the point with the active index: hides it and shows the next one, or
    /// at the last point clears the arrow's target.
    void Collect();
};
