#pragma once
// The two road flags of the animated road: which way it scrolls (set by the level at start) and
// whether it moves (set by the player car, the wrong-way warning and the race's ends).

#include <string>

#include "engine/core/scene.h"

class AnimateTesture : public engine::Component {
public:
    engine::Vec2 uvOffset{0, 0};
    int materialIndex = 0;
    engine::Ref<engine::Node> playerCar;
    engine::Vec2 uvAnimationRate{0, 0};
    std::string textureName = "_MainTex";
    bool isRoadSpeed = false;
    /// +1 on levels 3 and 9, else -1.
    static inline int roadDirection = -1;
    static inline bool isMove = true;

    void on_first_frame() override;
};
