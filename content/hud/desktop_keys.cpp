#include "content/hud/desktop_keys.h"

#include "engine/input/input.h"
#include "engine/core/time.h"
#include "game/player_car/Olvex_Settings.h"
#include "game/player_car/Olvex_UIController.h"
#include "game/player_car/Olvex_UISteeringWheelController.h"

namespace content {

using engine::Key;

void DesktopKeys::on_wake() {
    roles_ = {{"Gas", {Key::Up, Key::W}, {}},        {"Brake", {Key::Down, Key::S}, {}},
              {"Left", {Key::Left, Key::A}, {}},     {"Right", {Key::Right, Key::D}, {}},
              {"Handbrake", {Key::Space}, {}},       {"NOS", {Key::LeftShift, Key::RightShift}, {}}};
    // The tilt follows A/D as well as the arrows.
    engine::AxisSettings tilt;
    tilt.name = "Tilt";
    tilt.positive = {Key::Right, Key::D};
    tilt.negative = {Key::Left, Key::A};
    tilt.sensitivity = 2;
    tilt.gravity = 2;
    tilt.gamepad_stick_x = true;
    engine::Input::set_axis(tilt);
}

// The first pedal of that name under this node that is on screen and switched on.
std::string DesktopKeys::FindPedal(const char* name) const {
    for (Olvex_UIController* p : node().get_components_in_children<Olvex_UIController>()) {
        if (p->node().name() == name && p->is_active_and_enabled()) return p->node().path();
    }
    // A brake pedal switched off by the lock-out still takes the press that switches it on.
    for (Olvex_UIController* p : node().get_components_in_children<Olvex_UIController>(false)) {
        if (p->node().name() == name && p->node().active_in_tree()) return p->node().path();
    }
    return {};
}

void DesktopKeys::on_frame() {
    TurnWheel();
    for (Role& role : roles_) {
        const std::string path = FindPedal(role.pedal);
        if (path == role.bound) continue;
        role.bound = path;
        for (Key k : role.keys) {
            if (path.empty()) {
                engine::InputBindings::unbind_key(k);
            } else {
                engine::InputBindings::bind_key_to_element(k, path);
            }
        }
    }
}

namespace {

constexpr int kWheelFinger = 900;       // the pointer id of the keys' finger on the wheel
constexpr float kFingerSpeed = 240;     // degrees per second round the rim
constexpr float kFingerReach = 170;     // how far round it goes before it stops

bool held(std::initializer_list<Key> keys) {
    for (Key k : keys)
        if (engine::Input::key(k)) return true;
    return false;
}

}  // namespace

// In the wheel scheme the arrow keys put a finger on the wheel's rim and move it round, so the
// wheel turns through its own pointer events.
void DesktopKeys::TurnWheel() {
    auto settings = engine::assets::load<Olvex_Settings>(Olvex_Settings::kAssetName);
    auto* wheel = node().get_component_in_children<Olvex_UISteeringWheelController>();
    const bool left = held({Key::Left, Key::A}), right = held({Key::Right, Key::D});
    const bool wanted = settings && settings->useSteeringWheelForSteering && wheel &&
                        wheel->steeringWheelRect && (left != right);
    if (!wanted) {
        if (turning_) engine::Input::inject_pointer(kWheelFinger, engine::PointerPhase::Ended,
                                                    {});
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
        finger_ = 0;
        turning_ = true;
        engine::Input::inject_pointer(kWheelFinger, engine::PointerPhase::Began, at(finger_));
        return;
    }
    const float step = kFingerSpeed * engine::Time::unscaled_delta() * (right ? 1.0f : -1.0f);
    finger_ = engine::math::clamp(finger_ + step, -kFingerReach, kFingerReach);
    engine::Input::inject_pointer(kWheelFinger, engine::PointerPhase::Moved, at(finger_));
}

void DesktopKeys::on_destroy() {
    for (const Role& role : roles_)
        for (Key k : role.keys) engine::InputBindings::unbind_key(k);
}

}  // namespace content
