#pragma once
// The rim hint: switched on at the first frame while some car has no rim chosen yet.

#include "engine/core/scene.h"

class AnimateWheel : public engine::Component {
public:
    /// The object whose animation is the hint.
    engine::Ref<engine::Node> animation_wheel;

    void on_first_frame() override;
};
