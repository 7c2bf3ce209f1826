#pragma once
// What a press and a release of either steer button do to the steering-assist rays.

#include "engine/core/scene.h"

namespace steer_press {

/// Shows (`pressed`) or hides the four ray objects and sets the rays' shared flags.
void apply(bool pressed, std::initializer_list<engine::Node*> rays);

}  // namespace steer_press
