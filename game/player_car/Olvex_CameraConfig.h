#pragma once
// The chase camera's start-up glide: while the race start holds the flag, the chase distance
// glides from far to close, and the glide ends as it passes 3 m.

#include "engine/core/scene.h"

class Olvex_Camera;

class Olvex_CameraConfig : public engine::Component {
public:
    bool automatic = true;
    engine::Ref<Olvex_Camera> cam;
    float mDistance = 8;
    float distance = 2.55f;
    float requiredDist = 2.5f;
    float height = 5;

    void on_wake() override;
    void on_frame() override;
};
