#pragma once
// A steering-assist ray on the player car: while it sees an obstacle ahead it holds its steer
// pedal and gives the car its own steering angles. The flags are shared by every ray; the last
// ray to run decides them. The steer buttons (LeftPress, RightPress) set them on press and
// release so a release puts the angles back to 40.

#include "engine/core/scene.h"
#include "engine/physics/physics.h"

class Raycast_L : public engine::Component {
public:
    float RayCastValue = 10;
    engine::Ref<engine::Node> Car;
    engine::Ref<engine::Node> KEY;
    float S_Angle_A = 40;
    float S_Angle_B = 15;
    int layerMask = engine::physics::kAllLayers;

    static inline bool Check_Right1 = false;
    static inline bool Check_Right2 = false;
    static inline bool Check_Right3 = false;
    static inline bool Steer_Speed = false;
    /// Clears the shared flags: each race scene starts with them down.
    static void ResetShared();

    void on_physics_step() override;
    void on_frame() override;
    /// A ray hidden while it holds its pedal lets the pedal go: nothing else would, and the
    /// car would steer on by itself.
    void on_switch_off() override;

private:
    void Press(bool on);
    bool holding_ = false;
};
