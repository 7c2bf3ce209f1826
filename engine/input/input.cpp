#include "engine/input/input.h"

#include <source_location>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"

namespace engine {
namespace {

// The running engine's input subsystem; with none, an error line naming the facade call, and
// the call gives its empty answer (nothing held, no pointers).
InputSystem* sys(std::source_location call = std::source_location::current()) {
    return Engine::subsystem_for<InputSystem>(call.function_name(), "input subsystem");
}

const std::string& empty_text() {
    static const std::string empty;
    return empty;
}

}  // namespace

int Input::pointer_count() { return sys() ? static_cast<int>(sys()->pointers().size()) : 0; }

Pointer Input::pointer(int index) {
    if (!sys() || index < 0 || index >= pointer_count()) return {};
    return sys()->pointers()[static_cast<std::size_t>(index)];
}

const Pointer* Input::find_pointer(int id) { return sys() ? sys()->find_pointer(id) : nullptr; }

int Input::touch_count() {
    if (!sys()) return 0;
    int n = 0;
    for (const auto& p : sys()->pointers())
        if (is_down(p.phase) && p.id < kFirstBoundPointerId) ++n;
    return n;
}

bool Input::mouse_button(int button) { return sys() && sys()->mouse_button(button); }

bool Input::mouse_button_down(int button) {
    const Pointer* p = sys() && button == 0 ? sys()->primary_pointer() : nullptr;
    return p && p->phase == PointerPhase::Began;
}

bool Input::mouse_button_up(int button) {
    const Pointer* p = sys() && button == 0 ? sys()->primary_pointer() : nullptr;
    return p && !is_down(p->phase);
}

Vec2 Input::mouse_position() { return sys() ? sys()->mouse_position() : Vec2(0); }
bool Input::mouse_present() { return sys() && sys()->mouse_present(); }

bool Input::key(Key k) { return sys() && sys()->key(k); }
bool Input::key_down(Key k) { return sys() && sys()->key_down(k); }
bool Input::key_up(Key k) { return sys() && sys()->key_up(k); }
bool Input::key(std::string_view name) { return key(key_from_name(name)); }
bool Input::key_down(std::string_view name) { return key_down(key_from_name(name)); }
bool Input::key_up(std::string_view name) { return key_up(key_from_name(name)); }
const std::string& Input::text_input() { return sys() ? sys()->text() : empty_text(); }

float Input::axis(std::string_view name) { return sys() ? sys()->axis(name) : 0.0f; }
float Input::axis_raw(std::string_view name) { return sys() ? sys()->axis_raw(name) : 0.0f; }
void Input::set_axis(AxisSettings settings) {
    if (sys()) sys()->set_axis(std::move(settings));
}
Vec2 Input::scroll_delta() { return sys() ? sys()->scroll() : Vec2(0); }

Vec3 Input::acceleration() { return sys() ? sys()->acceleration() : Vec3(0, 0, -1); }
bool Input::back_pressed() { return key_down(Key::Escape); }
bool Input::back_held() { return key(Key::Escape); }

void Input::inject_pointer(int id, PointerPhase phase, Vec2 position) {
    if (sys()) sys()->push_pointer(id, phase, position);
}
void Input::inject_key(Key k, bool down) {
    if (sys()) sys()->push_key(k, down);
}
void Input::inject_text(std::string_view utf8) {
    if (sys()) sys()->push_text(utf8);
}
void Input::inject_scroll(Vec2 notches) {
    if (sys()) sys()->push_scroll(notches);
}
void Input::inject_acceleration(Vec3 g) {
    if (sys()) sys()->push_acceleration(g);
}
void Input::inject_stick_x(float x) {
    if (sys()) sys()->push_stick_x(x);
}

void InputBindings::bind_key_to_element(Key k, std::string path) {
    if (sys()) sys()->bind_key_to_element(k, std::move(path));
}
void InputBindings::unbind_key(Key k) {
    if (sys()) sys()->unbind_key(k);
}
void InputBindings::clear() {
    if (sys()) sys()->clear_element_bindings();
}
std::string InputBindings::element_for(Key k) {
    if (!sys()) return {};
    return sys()->element_for(k).value_or("");
}

}  // namespace engine
