#pragma once
// Delayed opponent start: shows the opponent at once and wakes its computer driver `Time`
// seconds later.

#include "engine/core/scene.h"

class CarAIActive : public engine::Component {
public:
    engine::Ref<engine::Node> AICar;
    float Time = 0;

    void ActiveAI();

    void on_first_frame() override;

    ENGINE_METHODS(CarAIActive, ActiveAI)
};
