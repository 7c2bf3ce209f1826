#pragma once
// Holds a link to the animated road's scroll; it does nothing with it yet.

#include "engine/core/scene.h"

class AnimateTesture;

class StopMovingGround : public engine::Component {
public:
    engine::Ref<AnimateTesture> roadTexture;
};
