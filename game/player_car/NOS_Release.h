#pragma once
// A trigger along the track that swaps the NOS marks: the player car entering hides Nitro1
// and shows Nitro2.

#include "engine/core/scene.h"

class NOS_Release : public engine::Component {
public:
    engine::Ref<engine::Node> Nitro1;
    engine::Ref<engine::Node> Nitro2;
    void on_trigger_begin(engine::Collider& other) override;
};
