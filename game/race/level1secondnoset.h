#pragma once
// A trigger on the course that retires one lose gate of the chain once the player car passes:
// that gate then neither counts nor pays.

#include "engine/core/scene.h"

namespace engine {
class Collider;
}

class level1secondnoset : public engine::Component {
public:
    /// The lose gate it retires.
    engine::Ref<engine::Node> thirdpositionobejct;
    void on_trigger_begin(engine::Collider& other) override;
};
