#pragma once
// The desktop key map of the control panels: keys press the on-screen pedals and buttons of
// whichever layout is on screen, through the same pointer path as a finger.
//   Up/W gas, Down/S brake, Left/A and Right/D the steer buttons (in the tilt scheme the tilt
//   and in the wheel scheme a finger turning the on-screen wheel, both following a steer that
//   ramps in and out, slower at speed), Space handbrake, Shift NOS. C changes the camera and G
//   holds slow motion through the car's own keys; Escape is the back key.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/input/key.h"

class Olvex_Settings;
class Olvex_UIController;
class Olvex_UISteeringWheelController;

namespace content {

class DesktopKeys : public engine::Component {
public:
    void on_wake() override;
    void on_frame() override;
    void on_destroy() override;

private:
    struct Role {
        Role(const char* p, std::vector<engine::Key> k) : pedal(p), keys(std::move(k)) {}
        const char* pedal;  // the pedal's node name in the visible layout
        std::vector<engine::Key> keys;
        std::string bound;             // the path bound now
        engine::Ref<engine::Node> at;  // the pedal that path was taken from
    };

public:
    /// The keys' steer, -1 (left) .. 1 (right).
    float steer() const { return steer_; }
    /// Steer per second a held key adds at `speed` km/h, and takes back once let go.
    static float SteerRise(float speed);
    static float SteerReturn();
    /// The most a held key steers at `speed` km/h.
    static float SteerReach(float speed);

private:
    void CollectPedals();
    engine::Node* FindPedal(const char* name) const;
    void RampSteer();
    void TiltBySteer();
    void TurnWheel();
    Olvex_UISteeringWheelController* ShownWheel();
    const Olvex_Settings* Settings();
    std::vector<Role> roles_;
    /// The HUD's pedals on screen this frame, in tree order (kept to reuse its storage).
    std::vector<Olvex_UIController*> pedals_;
    std::uint64_t pedals_version_ = 0;  // the tree count when pedals_ was collected
    bool has_pedals_ = false;
    /// Every on-screen wheel under the keys, shown or not, in tree order, while no tree changed
    /// shape; which one is shown is read when used.
    std::vector<Olvex_UISteeringWheelController*> wheels_;
    std::uint64_t wheels_version_ = 0;
    bool has_wheels_ = false;
    std::shared_ptr<Olvex_Settings> settings_;
    float steer_ = 0;
    bool tilting_ = false;
    bool turning_ = false;
};

}  // namespace content
