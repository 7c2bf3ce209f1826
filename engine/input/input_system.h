#pragma once
// The input subsystem. Raw events (from the window system through on_platform_event, or
// injected by tests) are queued as they come and applied, in order, when the next frame begins:
// that sampling is the only point where this frame's pointers, keys and axes change, so every
// component of a frame sees the same input.
//
// A press and its release inside one frame are both seen: the release waits for the next
// sampling (the pointer reads Began on one frame and Ended on the next, the key reads down on
// one frame and up on the next). Pointers that ended are dropped at the following sampling.
//
// Keys bound to on-screen elements press them through the pointer path: while the key is held,
// a pointer of its own id sits on the element's centre (as the element locator reports it).

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input_axis.h"
#include "engine/input/key.h"
#include "engine/input/pointer.h"

namespace engine {

class InputSystem : public Subsystem {
public:
    /// Screen centre of the element at a path, or nothing when it is not on screen.
    using ElementLocator = std::function<std::optional<Vec2>(std::string_view path)>;

    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// The running engine's input (null when none was installed).
    static InputSystem* current();

    void begin_frame() override;
    void on_platform_event(const void* sdl_event) override;

    // ---- Raw events, applied at the next sampling in the order they came ----
    /// Began puts a pointer down, Moved and Stationary move it, Ended and Cancelled lift it.
    void push_pointer(int id, PointerPhase phase, Vec2 position);
    void push_key(Key key, bool down);
    void push_mouse_button(int button, bool down);
    void push_mouse_position(Vec2 position);
    void push_text(std::string_view utf8);
    void push_scroll(Vec2 notches);
    /// A reading of the accelerometer in g; it replaces the emulation from then on.
    void push_acceleration(Vec3 g);
    void push_stick_x(float x);
    /// Releases every key and cancels every pointer (the window lost the focus).
    void push_release_all();

    // ---- This frame's state ----
    /// Pointers on the screen this frame, and those that ended or were cancelled, by id.
    const std::vector<Pointer>& pointers() const { return pointers_; }
    const Pointer* find_pointer(int id) const;
    /// The primary pointer (the mouse's, else the first finger), or null.
    const Pointer* primary_pointer() const;
    bool key(Key k) const { return held_[index(k)]; }
    bool key_down(Key k) const { return down_[index(k)]; }
    bool key_up(Key k) const { return up_[index(k)]; }
    /// Mouse buttons 1 (right) and 2 (middle); 0 is the primary pointer.
    bool mouse_button(int button) const;
    bool mouse_present() const { return mouse_present_; }
    Vec2 mouse_position() const { return mouse_position_; }
    /// Text typed this frame (UTF-8).
    const std::string& text() const { return text_; }
    /// Wheel notches this frame (y away from the player positive).
    Vec2 scroll() const { return scroll_; }
    Vec3 acceleration() const;

    // ---- Axes ----
    /// The axis value (0 for an unknown name).
    float axis(std::string_view name) const;
    /// The axis target without ramping (-1, 0, 1 for key axes).
    float axis_raw(std::string_view name) const;
    /// Adds an axis or replaces the one of the same name (its value restarts at 0).
    void set_axis(AxisSettings settings);
    const AxisSettings* axis_settings(std::string_view name) const;

    // ---- Keys that press on-screen elements ----
    void set_element_locator(ElementLocator locator) { locator_ = std::move(locator); }
    /// While `key` is held, a pointer presses the element at `path` ("Canvas/Pedals/Gas").
    /// Binding a key again moves it to the new element.
    void bind_key_to_element(Key key, std::string path);
    void unbind_key(Key key);
    void clear_element_bindings();
    /// The element path bound to `key`, if any.
    std::optional<std::string> element_for(Key key) const;

private:
    enum class EventType {
        Pointer,
        Key,
        MouseButton,
        MousePosition,
        Text,
        Scroll,
        Accel,
        Stick,
        ReleaseAll
    };
    struct Event {
        EventType type;
        int id = 0;
        PointerPhase phase = PointerPhase::Stationary;
        Vec3 value{0, 0, 0};
        Key key = Key::None;
        bool down = false;
        std::string text{};
    };
    struct AxisState {
        AxisSettings settings;
        float value = 0;
        float raw = 0;
    };
    struct ElementBinding {
        Key key;
        std::string path;
        int pointer_id;
    };
    /// What one sampling holds back for the next (a release after a press in the same frame).
    struct Holds {
        std::vector<int> pointers;
        std::vector<Key> keys;
    };

    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
    void sample();
    bool apply(const Event& e, Holds& holds);
    bool apply_pointer(const Event& e, Holds& holds);
    bool apply_key(const Event& e, Holds& holds);
    void release_all();
    void press_bound_elements();
    void update_axes(float dt);
    Pointer* find_record(int id);
    void add_pointer(int id, Vec2 position);
    const AxisState* find_axis(std::string_view name) const;

    friend struct SdlInputTranslator;

    std::vector<Event> queue_;
    std::vector<Pointer> pointers_;
    std::array<bool, kKeyCount> held_{};
    std::array<bool, kKeyCount> down_{};
    std::array<bool, kKeyCount> up_{};
    std::array<bool, 3> buttons_{};
    bool mouse_present_ = false;
    Vec2 mouse_position_{0, 0};
    std::string text_;
    Vec2 scroll_{0, 0};
    std::optional<Vec3> device_acceleration_;
    float stick_x_ = 0;
    std::vector<AxisState> axes_;
    std::vector<ElementBinding> element_bindings_;
    int next_bound_pointer_id_ = kFirstBoundPointerId;
    ElementLocator locator_;
    // Fingers of the touch screen by the window system's id, in the slot of our pointer id.
    std::vector<long long> fingers_;
};

}  // namespace engine
