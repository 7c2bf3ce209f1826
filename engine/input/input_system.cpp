#include "engine/input/input_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace engine {
namespace {

bool contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}
bool contains(const std::vector<Key>& v, Key x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

bool is_touch(int id) { return id >= kFirstTouchPointerId && id < kFirstBoundPointerId; }

}  // namespace

InputSystem::InputSystem() {
    for (auto& a : default_axes()) axes_.push_back({std::move(a)});
}

InputSystem::~InputSystem() = default;

InputSystem* InputSystem::current() {
    Engine* engine = Engine::try_current();
    return engine ? engine->subsystem<InputSystem>() : nullptr;
}

// ---- Raw events ---------------------------------------------------------------------------

void InputSystem::push_pointer(int id, PointerPhase phase, Vec2 position) {
    queue_.push_back(
        {.type = EventType::Pointer, .id = id, .phase = phase, .value = Vec3(position, 0)});
}

void InputSystem::push_key(Key key, bool down) {
    if (key == Key::None || key == Key::Count) return;
    queue_.push_back({.type = EventType::Key, .key = key, .down = down});
}

void InputSystem::push_mouse_button(int button, bool down) {
    if (button < 1 || button > 2) return;
    queue_.push_back({.type = EventType::MouseButton, .id = button, .down = down});
}

void InputSystem::push_mouse_position(Vec2 position) {
    queue_.push_back({.type = EventType::MousePosition, .value = Vec3(position, 0)});
}

void InputSystem::push_text(std::string_view utf8) {
    queue_.push_back({.type = EventType::Text, .text = std::string(utf8)});
}

void InputSystem::push_scroll(Vec2 notches) {
    queue_.push_back({.type = EventType::Scroll, .value = Vec3(notches, 0)});
}

void InputSystem::push_acceleration(Vec3 g) {
    queue_.push_back({.type = EventType::Accel, .value = g});
}

void InputSystem::push_stick_x(float x) {
    queue_.push_back({.type = EventType::Stick, .value = Vec3(x, 0, 0)});
}

void InputSystem::push_release_all() { queue_.push_back({.type = EventType::ReleaseAll}); }

// ---- Sampling -----------------------------------------------------------------------------

void InputSystem::begin_frame() { sample(); }

void InputSystem::sample() {
    std::erase_if(pointers_, [](const Pointer& p) { return !is_down(p.phase); });
    for (auto& p : pointers_) {
        p.phase = PointerPhase::Stationary;
        p.delta = p.position;  // the position before this frame's events; made a delta below
    }
    down_.fill(false);
    up_.fill(false);
    text_.clear();
    scroll_ = {0, 0};

    std::vector<Event> events;
    events.swap(queue_);
    Holds holds;
    std::vector<Event> held_back;
    for (auto& e : events)
        if (!apply(e, holds)) held_back.push_back(std::move(e));
    held_back.insert(held_back.end(), std::make_move_iterator(queue_.begin()),
                     std::make_move_iterator(queue_.end()));
    queue_ = std::move(held_back);

    for (auto& p : pointers_) {
        p.delta = p.phase == PointerPhase::Began ? Vec2(0, 0) : p.position - p.delta;
        if (p.phase == PointerPhase::Stationary && p.delta != Vec2(0, 0))
            p.phase = PointerPhase::Moved;
    }
    press_bound_elements();
    std::sort(pointers_.begin(), pointers_.end(),
              [](const Pointer& a, const Pointer& b) { return a.id < b.id; });
    update_axes(Time::unscaled_delta());
}

// Returns false when the event must wait for the next sampling.
bool InputSystem::apply(const Event& e, Holds& holds) {
    switch (e.type) {
        case EventType::Pointer: return apply_pointer(e, holds);
        case EventType::Key: return apply_key(e, holds);
        case EventType::MouseButton: buttons_[static_cast<std::size_t>(e.id)] = e.down; return true;
        case EventType::MousePosition:
            mouse_present_ = true;
            mouse_position_ = Vec2(e.value);
            return true;
        case EventType::Text: text_ += e.text; return true;
        case EventType::Scroll: scroll_ += Vec2(e.value); return true;
        case EventType::Accel: device_acceleration_ = e.value; return true;
        case EventType::Stick: stick_x_ = math::clamp(e.value.x, -1.0f, 1.0f); return true;
        case EventType::ReleaseAll: release_all(); return true;
    }
    return true;
}

bool InputSystem::apply_pointer(const Event& e, Holds& holds) {
    if (contains(holds.pointers, e.id)) return false;
    const Vec2 at(e.value);
    if (e.id == kMousePointerId) {
        mouse_present_ = true;
        mouse_position_ = at;
    }
    Pointer* p = find_record(e.id);
    const bool lifting = e.phase == PointerPhase::Ended || e.phase == PointerPhase::Cancelled;
    if (e.phase == PointerPhase::Began) {
        if (p && !is_down(p->phase)) {  // lifted earlier this frame: down again next frame
            holds.pointers.push_back(e.id);
            return false;
        }
        if (p) {
            p->position = at;
        } else {
            add_pointer(e.id, at);
        }
        return true;
    }
    if (!p || !is_down(p->phase)) return true;  // moves and lifts of a pointer that is not down
    if (lifting && p->phase == PointerPhase::Began) {
        holds.pointers.push_back(e.id);
        return false;
    }
    p->position = at;
    if (lifting) p->phase = e.phase;
    return true;
}

bool InputSystem::apply_key(const Event& e, Holds& holds) {
    if (contains(holds.keys, e.key)) return false;
    const std::size_t k = index(e.key);
    if (e.down) {
        if (held_[k]) return true;  // auto-repeat
        if (up_[k]) {               // released earlier this frame: pressed again next frame
            holds.keys.push_back(e.key);
            return false;
        }
        held_[k] = down_[k] = true;
        return true;
    }
    if (!held_[k]) return true;
    if (down_[k]) {
        holds.keys.push_back(e.key);
        return false;
    }
    held_[k] = false;
    up_[k] = true;
    return true;
}

void InputSystem::release_all() {
    for (std::size_t k = 0; k < kKeyCount; ++k) {
        if (!held_[k]) continue;
        held_[k] = false;
        up_[k] = true;
    }
    buttons_.fill(false);
    for (auto& p : pointers_)
        if (is_down(p.phase)) p.phase = PointerPhase::Cancelled;
    fingers_.clear();
}

Pointer* InputSystem::find_record(int id) {
    for (auto& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

void InputSystem::add_pointer(int id, Vec2 position) {
    Pointer p;
    p.id = id;
    p.phase = PointerPhase::Began;
    p.position = position;
    p.delta = position;
    p.press_position = position;
    pointers_.push_back(p);
}

// A bound key holds its pointer on the element's centre. The pointer lifts when the key is
// released, when the element leaves the screen and when the binding goes away.
void InputSystem::press_bound_elements() {
    for (const auto& b : element_bindings_) {
        Pointer* p = find_record(b.pointer_id);
        const bool held = held_[index(b.key)];
        std::optional<Vec2> at;
        if (held && locator_) at = locator_(b.path);
        if (!p) {
            if (!at) continue;
            add_pointer(b.pointer_id, *at);
            pointers_.back().delta = {0, 0};
            continue;
        }
        if (!is_down(p->phase)) continue;
        if (!at) {
            p->phase = PointerPhase::Ended;
            continue;
        }
        p->delta = *at - p->position;
        p->phase = p->delta == Vec2(0, 0) ? PointerPhase::Stationary : PointerPhase::Moved;
        p->position = *at;
    }
    for (auto& p : pointers_) {
        if (p.id < kFirstBoundPointerId || !is_down(p.phase)) continue;
        const bool bound =
            std::any_of(element_bindings_.begin(), element_bindings_.end(),
                        [&](const ElementBinding& b) { return b.pointer_id == p.id; });
        if (!bound) p.phase = PointerPhase::Ended;
    }
}

// ---- State --------------------------------------------------------------------------------

const Pointer* InputSystem::find_pointer(int id) const {
    for (const auto& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

const Pointer* InputSystem::primary_pointer() const {
    if (const Pointer* mouse = find_pointer(kMousePointerId)) return mouse;
    for (const auto& p : pointers_)
        if (is_touch(p.id)) return &p;
    return nullptr;
}

bool InputSystem::mouse_button(int button) const {
    if (button == 0) {
        const Pointer* p = primary_pointer();
        return p && is_down(p->phase);
    }
    if (button < 1 || button > 2) return false;
    return buttons_[static_cast<std::size_t>(button)];
}

// With no reading from a device, tilt is emulated: the "Tilt" axis is x in g and the rest of
// one g lies along -z, as for a phone held flat, face up.
Vec3 InputSystem::acceleration() const {
    if (device_acceleration_) return *device_acceleration_;
    const float x = math::clamp(axis("Tilt"), -1.0f, 1.0f);
    return {x, 0.0f, -std::sqrt(std::max(0.0f, 1.0f - x * x))};
}

// ---- Axes ---------------------------------------------------------------------------------

void InputSystem::update_axes(float dt) {
    const Pointer* primary = primary_pointer();
    const Vec2 drag = primary && primary->phase != PointerPhase::Began ? primary->delta : Vec2(0);
    for (auto& a : axes_) {
        const AxisSettings& s = a.settings;
        switch (s.source) {
            case AxisSource::PointerDragX: a.value = a.raw = drag.x * s.sensitivity; break;
            case AxisSource::PointerDragY: a.value = a.raw = -drag.y * s.sensitivity; break;
            case AxisSource::ScrollWheel: a.value = a.raw = scroll_.y * s.sensitivity; break;
            case AxisSource::Keys: {
                float target = 0;
                for (Key k : s.positive) target += held_[index(k)] ? 1.0f : 0.0f;
                for (Key k : s.negative) target -= held_[index(k)] ? 1.0f : 0.0f;
                target = math::clamp(target, -1.0f, 1.0f);
                if (s.gamepad_stick_x) target = math::clamp(target + stick_x_, -1.0f, 1.0f);
                a.raw = target;
                a.value = step_key_axis(a.value, target, s, dt);
                break;
            }
        }
    }
}

const InputSystem::AxisState* InputSystem::find_axis(std::string_view name) const {
    for (const auto& a : axes_)
        if (a.settings.name == name) return &a;
    return nullptr;
}

float InputSystem::axis(std::string_view name) const {
    const AxisState* a = find_axis(name);
    return a ? a->value : 0.0f;
}

float InputSystem::axis_raw(std::string_view name) const {
    const AxisState* a = find_axis(name);
    return a ? a->raw : 0.0f;
}

void InputSystem::set_axis(AxisSettings settings) {
    for (auto& a : axes_) {
        if (a.settings.name != settings.name) continue;
        a = AxisState{std::move(settings)};
        return;
    }
    axes_.push_back({std::move(settings)});
}

const AxisSettings* InputSystem::axis_settings(std::string_view name) const {
    const AxisState* a = find_axis(name);
    return a ? &a->settings : nullptr;
}

// ---- Key-to-element bindings --------------------------------------------------------------

void InputSystem::bind_key_to_element(Key key, std::string path) {
    if (key == Key::None || key == Key::Count) return;
    for (auto& b : element_bindings_) {
        if (b.key != key) continue;
        if (b.path == path) return;
        // A new element gets a new pointer: the old press ends on the old element.
        b.path = std::move(path);
        b.pointer_id = next_bound_pointer_id_++;
        return;
    }
    element_bindings_.push_back({key, std::move(path), next_bound_pointer_id_++});
}

void InputSystem::unbind_key(Key key) {
    std::erase_if(element_bindings_, [&](const ElementBinding& b) { return b.key == key; });
}

void InputSystem::clear_element_bindings() { element_bindings_.clear(); }

std::optional<std::string> InputSystem::element_for(Key key) const {
    for (const auto& b : element_bindings_)
        if (b.key == key) return b.path;
    return std::nullopt;
}

}  // namespace engine
