#pragma once
// The desktop key map of the control panels: keys press the on-screen pedals and buttons of
// whichever layout is on screen, through the same pointer path as a finger.
//   Up/W gas, Down/S brake, Left/A and Right/D the steer buttons (the tilt in the tilt
//   scheme, ramping to 1 g; a finger turning the on-screen wheel in the wheel scheme), Space
//   handbrake, Shift NOS. C changes the camera and G holds slow
//   motion through the car's own keys; Escape is the back key.

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/input/key.h"

namespace content {

class DesktopKeys : public engine::Component {
public:
    void on_wake() override;
    void on_frame() override;
    void on_destroy() override;

private:
    struct Role {
        const char* pedal;  // the pedal's node name in the visible layout
        std::vector<engine::Key> keys;
        std::string bound;  // the path bound now
    };
    std::string FindPedal(const char* name) const;
    void TurnWheel();
    std::vector<Role> roles_;
    bool turning_ = false;
    float finger_ = 0;  // degrees round the wheel's centre from its top, + clockwise
};

}  // namespace content
