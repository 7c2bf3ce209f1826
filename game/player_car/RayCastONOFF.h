#pragma once
// A course zone that switches the steering-assist rays on while the player's car is inside it
// (and for 1 s after it leaves). Outside such zones the rays are off.

#include "engine/core/scene.h"

class RayCastONOFF : public engine::Component {
public:
    engine::Ref<engine::Node> L, R;

    void on_first_frame() override;
    void on_trigger_begin(engine::Collider& other) override;
    void on_trigger_end(engine::Collider& other) override;
    void Hide();

    ENGINE_METHODS(RayCastONOFF, Hide)
};
