#include "content/hud/desktop_keys.h"

#include "engine/input/input.h"
#include "game/player_car/Olvex_UIController.h"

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

void DesktopKeys::on_destroy() {
    for (const Role& role : roles_)
        for (Key k : role.keys) engine::InputBindings::unbind_key(k);
}

}  // namespace content
