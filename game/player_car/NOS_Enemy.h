#pragma once
// A trigger along the track: an opponent entering hides Nitro1.

#include "engine/core/scene.h"

class NOS_Enemy : public engine::Component {
public:
    engine::Ref<engine::Node> Nitro1;
    void on_trigger_begin(engine::Collider& other) override;
};
