#pragma once
// What the game asks of input: pointers, keys, axes, tilt and the back key, all as sampled at
// the start of the current frame; and injection for tests, applied at the next sampling.

#include <string>
#include <string_view>

#include "engine/input/input_axis.h"
#include "engine/input/key.h"
#include "engine/input/pointer.h"

namespace engine {

class Input {
public:
    // ---- Pointers ----
    /// Pointers this frame, by id: those down and those that ended or were cancelled.
    static int pointer_count();
    /// Pointer `index` (0..pointer_count()-1); a pointer with id -1 when out of range.
    static Pointer pointer(int index);
    /// The pointer with `id`, or null.
    static const Pointer* find_pointer(int id);
    /// Fingers (and the mouse's left button) on the screen this frame; keys pressing elements
    /// are not counted.
    static int touch_count();
    /// Button 0: the primary pointer (the mouse's left button, else the first finger) is down.
    /// Buttons 1 and 2: the right and middle mouse buttons.
    static bool mouse_button(int button);
    /// The primary pointer went down this frame (button 0 only).
    static bool mouse_button_down(int button);
    /// The primary pointer was lifted this frame (button 0 only).
    static bool mouse_button_up(int button);
    /// The mouse's last position in screen pixels.
    static Vec2 mouse_position();
    static bool mouse_present();

    // ---- Keys ----
    /// Held.
    static bool key(Key k);
    /// Pressed this frame.
    static bool key_down(Key k);
    /// Released this frame.
    static bool key_up(Key k);
    /// The same by name ("left shift"); false for an unknown name.
    static bool key(std::string_view name);
    static bool key_down(std::string_view name);
    static bool key_up(std::string_view name);
    /// Text typed this frame (UTF-8).
    static const std::string& text_input();

    // ---- Axes ----
    /// The named axis ("Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel",
    /// "Tilt"); 0 for an unknown name.
    static float axis(std::string_view name);
    /// The axis target without ramping.
    static float axis_raw(std::string_view name);
    /// Adds or replaces an axis.
    static void set_axis(AxisSettings settings);
    /// Mouse wheel notches this frame (y away from the player positive).
    static Vec2 scroll_delta();

    // ---- Device ----
    /// Acceleration in g (tilt). Emulated on desktops from the "Tilt" axis on x.
    static Vec3 acceleration();
    /// The back key (Escape) went down this frame.
    static bool back_pressed();
    /// The back key is held.
    static bool back_held();

    // ---- Injection (tests), applied at the next frame's sampling ----
    static void inject_pointer(int id, PointerPhase phase, Vec2 position);
    static void inject_key(Key k, bool down);
    static void inject_text(std::string_view utf8);
    static void inject_scroll(Vec2 notches);
    /// Stands for the accelerometer from then on (the emulation stops).
    static void inject_acceleration(Vec3 g);
    static void inject_stick_x(float x);
};

/// Keys that press on-screen elements through the pointer path, so an element responds to a key
/// exactly as to a finger on its centre.
class InputBindings {
public:
    /// While `k` is held, a pointer of its own presses the element at `path` (a node path from
    /// the root, "Canvas/Pedals/Gas"). Binding the key again moves it to the new element.
    static void bind_key_to_element(Key k, std::string path);
    static void unbind_key(Key k);
    static void clear();
    /// The element bound to `k`, or "" when none.
    static std::string element_for(Key k);
};

}  // namespace engine
