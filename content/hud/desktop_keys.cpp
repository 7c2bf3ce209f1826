#include "content/hud/desktop_keys.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/tree_version.h"
#include "engine/input/input.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_MobileButtons.h"
#include "game/player_car/Olvex_Settings.h"
#include "game/player_car/Olvex_UIController.h"
#include "game/player_car/Olvex_UISteeringWheelController.h"

namespace content {

using engine::Key;

void DesktopKeys::on_wake() {
    roles_ = {{"Gas", {Key::Up, Key::W}},    {"Brake", {Key::Down, Key::S}},
              {"Left", {Key::Left, Key::A}}, {"Right", {Key::Right, Key::D}},
              {"Handbrake", {Key::Space}},   {"NOS", {Key::LeftShift, Key::RightShift}}};
    // The tilt follows the keys' ramped steer (fed as the stick, below) and a gamepad's stick;
    // it takes both as they are, the ramp being ours.
    engine::AxisSettings tilt;
    tilt.name = "Tilt";
    tilt.sensitivity = 1000;
    tilt.gravity = 1000;
    tilt.gamepad_stick_x = true;
    engine::Input::set_axis(tilt);
}

// One walk of this HUD a frame: the pedals in nodes that are on screen, switched on or not.
void DesktopKeys::CollectPedals() {
    // The list holds while no tree changed shape; whether a pedal is on is read when used.
    if (has_pedals_ && pedals_version_ == engine::tree_version()) return;
    has_pedals_ = true;
    pedals_version_ = engine::tree_version();
    pedals_.clear();
    const engine::Node* hud = &node();
    while (hud->parent()) hud = hud->parent();
    hud->visit_components<Olvex_UIController>(false, [this](Olvex_UIController* p) {
        pedals_.push_back(p);
        return false;
    });
}

// The first pedal of that name that is switched on (the manual gas pedals sit beside the panels,
// with the manual marks); else one switched off by the lock-out, which still takes the press
// that switches it on.
engine::Node* DesktopKeys::FindPedal(const char* name) const {
    for (Olvex_UIController* p : pedals_)
        if (p->node().name() == name && p->is_active_and_enabled()) return &p->node();
    for (Olvex_UIController* p : pedals_)
        if (p->node().name() == name) return &p->node();
    return nullptr;
}

void DesktopKeys::on_frame() {
    RampSteer();
    TiltBySteer();
    TurnWheel();
    CollectPedals();
    for (Role& role : roles_) {
        engine::Node* pedal = FindPedal(role.pedal);
        if (pedal == role.at.get() && (pedal || role.bound.empty())) continue;
        role.at = pedal;
        std::string path = pedal ? pedal->path() : std::string();
        if (path == role.bound) continue;
        role.bound = std::move(path);
        for (Key k : role.keys) {
            if (role.bound.empty()) {
                engine::InputBindings::unbind_key(k);
            } else {
                engine::InputBindings::bind_key_to_element(k, role.bound);
            }
        }
    }
}

namespace {

constexpr int kWheelFinger = 901;    // the keys' finger on the wheel (900 is --press's)
constexpr float kFingerReach = 170;  // how far round the rim a full steer puts the finger

// A key steers in by this much a second at a standstill, less the faster the car goes (half at
// kSteerHalfSpeed km/h), and lets go faster than it steers in; above kFullLockSpeed a held key
// stops short of full lock, as a hand on a wheel would (half of it kLockHalving km/h higher).
// So a tap is a lane change and a hold a curve, not a spin.
constexpr float kSteerRise = 2.5f;
constexpr float kSteerReturn = 3.5f;
constexpr float kSteerHalfSpeed = 45;
constexpr float kFullLockSpeed = 20;
constexpr float kLockHalving = 40;

bool held(std::initializer_list<Key> keys) {
    for (Key k : keys)
        if (engine::Input::key(k)) return true;
    return false;
}

}  // namespace

float DesktopKeys::SteerRise(float speed) {
    return kSteerRise / (1 + std::abs(speed) / kSteerHalfSpeed);
}

float DesktopKeys::SteerReturn() { return kSteerReturn; }

float DesktopKeys::SteerReach(float speed) {
    return 1 / (1 + std::max(0.0f, std::abs(speed) - kFullLockSpeed) / kLockHalving);
}

// The keys' steer, -1..1: towards the held side at the rise rate (speed dependent), back to the
// centre at the return rate, through the centre when the other side is taken.
void DesktopKeys::RampSteer() {
    const bool left = held({Key::Left, Key::A}), right = held({Key::Right, Key::D});
    const float target = left == right ? 0.0f : right ? 1.0f : -1.0f;
    const float dt = engine::Time::unscaled_delta();
    auto* buttons = get_component<Olvex_MobileButtons>();
    const float speed = buttons && buttons->_myplayercar ? buttons->_myplayercar->speed : 0.0f;
    const float reach = target * SteerReach(speed);
    // Back towards the centre (let go, the other side taken, or the reach shrinking with speed)
    // at the return rate; out at the rise rate.
    const bool back = std::abs(reach) < std::abs(steer_) || reach * steer_ < 0;
    steer_ = engine::math::move_towards(steer_, reach * steer_ < 0 ? 0.0f : reach,
                                        (back ? SteerReturn() : SteerRise(speed)) * dt);
}

// In the tilt scheme the keys' steer stands for the phone's tilt: it goes in as the stick, in
// g, scaled so a full steer is the tilt that makes a full steer.
void DesktopKeys::TiltBySteer() {
    const Olvex_Settings* settings = Settings();
    const bool tilt = settings && settings->useAccelerometerForSteering;
    const bool wanted = tilt && (steer_ != 0 || tilting_);
    if (!wanted) return;
    const float gain = settings->gyroSensitivity > 0 ? settings->gyroSensitivity : 1.0f;
    engine::Input::inject_stick_x(steer_ / gain);
    tilting_ = steer_ != 0;  // one last 0 lets the stick go
}

// In the wheel scheme the keys put a finger on the wheel's rim and move it round with their
// steer, so the wheel turns through its own pointer events; the finger lifts once the steer is
// back at the centre.
// Loaded once it is there, as every car component keeps it: the object is shared, so its
// fields read live; null while the game ships none.
const Olvex_Settings* DesktopKeys::Settings() {
    if (!settings_) settings_ = engine::assets::load<Olvex_Settings>(Olvex_Settings::kAssetName);
    return settings_.get();
}

// The first wheel whose node is shown: as a search that skips hidden nodes would find it, from
// a list walked again only when the tree changed shape (a hidden node hides all below it).
Olvex_UISteeringWheelController* DesktopKeys::ShownWheel() {
    if (!has_wheels_ || wheels_version_ != engine::tree_version()) {
        has_wheels_ = true;
        wheels_version_ = engine::tree_version();
        wheels_.clear();
        node().visit_components<Olvex_UISteeringWheelController>(
            true, [this](Olvex_UISteeringWheelController* w) {
                wheels_.push_back(w);
                return false;
            });
    }
    for (Olvex_UISteeringWheelController* w : wheels_)
        if (w->node().active_in_tree()) return w;
    return nullptr;
}

void DesktopKeys::TurnWheel() {
    const Olvex_Settings* settings = Settings();
    auto* wheel = ShownWheel();
    const bool wanted = settings && settings->useSteeringWheelForSteering && wheel &&
                        wheel->steeringWheelRect && steer_ != 0;
    if (!wanted) {
        if (turning_) engine::Input::inject_pointer(kWheelFinger, engine::PointerPhase::Ended, {});
        turning_ = false;
        return;
    }
    const engine::Vec2 centre = wheel->steeringWheelRect->screen_center();
    const float radius = wheel->steeringWheelRect->screen_rect().width * 0.4f;
    auto at = [&](float degrees) {
        const float r = degrees * engine::math::kDeg2Rad;
        return centre + engine::Vec2(std::sin(r), -std::cos(r)) * radius;
    };
    if (!turning_) {
        turning_ = true;
        engine::Input::inject_pointer(kWheelFinger, engine::PointerPhase::Began, at(0));
        return;
    }
    engine::Input::inject_pointer(kWheelFinger, engine::PointerPhase::Moved,
                                  at(steer_ * kFingerReach));
}

void DesktopKeys::on_destroy() {
    for (const Role& role : roles_)
        for (Key k : role.keys) engine::InputBindings::unbind_key(k);
}

}  // namespace content
