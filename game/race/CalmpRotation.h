#pragma once
// Holds an object upright every frame. It reads the x, y and z parts of the object's world
// rotation as a quaternion, clamps z to -45..45 and writes the three back as Euler degrees; as
// quaternion parts lie within -1..1, the object stays within about a degree of no rotation.

#include "engine/core/scene.h"

class CalmpRotation : public engine::Component {
public:
    void on_frame() override;
};
