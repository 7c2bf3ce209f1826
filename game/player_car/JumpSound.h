#pragma once
// On the player's car: landing after a ramp. Entering a trigger tagged "ground" ends the jump
// (the jump camera's slow motion stops climbing), shows the car's shadow and plays the landing
// sound; leaving it hides the shadow.

#include "engine/core/scene.h"

namespace engine {
class AudioSource;
}

class JumpSound : public engine::Component {
public:
    engine::Ref<engine::AudioSource> jumpSound;
    engine::Ref<engine::Node> shadowObj;

    void on_trigger_begin(engine::Collider& other) override;
    void on_trigger_end(engine::Collider& other) override;
};
