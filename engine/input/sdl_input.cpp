// The desktop mapping: SDL events to the input subsystem's raw events. The left mouse button is
// pointer 0, fingers take pointer ids from 1 up, the wheel is the scroll axis, the gamepad's
// left stick drives the emulated tilt, and the Android back key reads as Escape.

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/input/input_system.h"

namespace engine {

// Turns one SDL event into push calls on the input system, so its effect on keys and pointers
// waits in the queue for the next sampling. The finger slots are the exception: they change at
// once, while events are still arriving, and are reached through the friendship InputSystem
// grants.
struct SdlInputTranslator {
    static void translate(const SDL_Event& e, InputSystem& input);
    static Key key_of(SDL_Scancode code);
    static Vec2 window_to_screen(Uint32 window_id, float x, float y);
    static int finger_pointer(InputSystem& input, SDL_FingerID finger, bool allocate);
    static void release_finger(InputSystem& input, int id);
};

namespace {

struct KeyRange {
    SDL_Scancode first;
    SDL_Scancode last;
    Key key;
};

struct KeyPair {
    SDL_Scancode code;
    Key key;
};

// Runs in which scancodes and Key values rise in step, so one offset maps them all. SDL places 0
// after 9 while Key places Digit0 before Digit1, so 0 has to stand in kPairs.
constexpr KeyRange kRanges[] = {
    {SDL_SCANCODE_A, SDL_SCANCODE_Z, Key::A},
    {SDL_SCANCODE_1, SDL_SCANCODE_9, Key::Digit1},
    {SDL_SCANCODE_F1, SDL_SCANCODE_F12, Key::F1},
};

constexpr KeyPair kPairs[] = {
    {SDL_SCANCODE_0, Key::Digit0},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Return},
    {SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_AC_BACK, Key::Escape},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_INSERT, Key::Insert},
    {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_PAGEUP, Key::PageUp},
    {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftCtrl},
    {SDL_SCANCODE_RCTRL, Key::RightCtrl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_MINUS, Key::Minus},
    {SDL_SCANCODE_EQUALS, Key::Equals},
    {SDL_SCANCODE_COMMA, Key::Comma},
    {SDL_SCANCODE_PERIOD, Key::Period},
    {SDL_SCANCODE_SLASH, Key::Slash},
};

// Largest positive reading of an SDL axis, so a stick pushed fully right gives 1.
constexpr float kStickRange = 32767.0f;
// Stick readings inside this fraction of the range count as centred (sticks rarely rest at 0).
constexpr float kStickDeadZone = 0.15f;

}  // namespace

Key SdlInputTranslator::key_of(SDL_Scancode code) {
    // The offset into the run carries over to Key: SDL_SCANCODE_C is 2 past SDL_SCANCODE_A, which
    // gives Key::A + 2, that is Key::C.
    for (const auto& r : kRanges)
        if (code >= r.first && code <= r.last)
            return static_cast<Key>(static_cast<int>(r.key) + (code - r.first));
    for (const auto& p : kPairs)
        if (p.code == code) return p.key;
    return Key::None;
}

// SDL reports the mouse in window points; the screen is in pixels, which differ on high-density
// displays.
Vec2 SdlInputTranslator::window_to_screen(Uint32 window_id, float x, float y) {
    // An event without a window, or one whose window is gone, keeps its coordinates unscaled.
    SDL_Window* window = window_id ? SDL_GetWindowFromID(window_id) : nullptr;
    if (!window) return {x, y};
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0) return {x, y};
    // With a window 800 points wide and a screen 1600 pixels wide, x = 100 becomes 200.
    return {x * static_cast<float>(Screen::width()) / static_cast<float>(w),
            y * static_cast<float>(Screen::height()) / static_cast<float>(h)};
}

// Maps an SDL finger to a pointer id, which is its slot index plus 1. With slots {7, -1, 9},
// finger 9 is pointer 3, and a new finger 4 takes the free slot and becomes pointer 2. An unknown
// finger gives -1 unless allocate is set.
int SdlInputTranslator::finger_pointer(InputSystem& input, SDL_FingerID finger, bool allocate) {
    auto& slots = input.fingers_;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i] == finger) return kFirstTouchPointerId + static_cast<int>(i);
    if (!allocate) return -1;
    constexpr long long kFree = -1;
    auto it = std::find(slots.begin(), slots.end(), kFree);
    // Growing the vector may move its storage, so the iterator is taken afresh from insert.
    if (it == slots.end()) it = slots.insert(slots.end(), kFree);
    *it = finger;
    return kFirstTouchPointerId + static_cast<int>(it - slots.begin());
}

// Marks the slot free rather than erasing it, since erasing would shift the fingers behind it to
// other ids in the middle of their touch. An id below the first touch id wraps to a huge index and
// fails the bounds check.
void SdlInputTranslator::release_finger(InputSystem& input, int id) {
    const auto slot = static_cast<std::size_t>(id - kFirstTouchPointerId);
    if (slot < input.fingers_.size()) input.fingers_[slot] = -1;
}

void SdlInputTranslator::translate(const SDL_Event& e, InputSystem& input) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped, so a held key queues a single press.
            if (e.key.repeat) return;
            input.push_key(key_of(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
            return;
        case SDL_TEXTINPUT: input.push_text(e.text.text); return;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // fingers come as finger events
            const Vec2 at = window_to_screen(e.motion.windowID, static_cast<float>(e.motion.x),
                                             static_cast<float>(e.motion.y));
            input.push_mouse_position(at);
            // A mouse moving with the left button up only updates the mouse position; pointer 0
            // gets moves just during a press.
            if (e.motion.state & SDL_BUTTON_LMASK)
                input.push_pointer(kMousePointerId, PointerPhase::Moved, at);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also synthesises mouse buttons from touches; letting them through would press
            // pointer 0 beside the finger's own pointer.
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const Vec2 at = window_to_screen(e.button.windowID, static_cast<float>(e.button.x),
                                             static_cast<float>(e.button.y));
            if (e.button.button == SDL_BUTTON_LEFT)
                input.push_pointer(kMousePointerId,
                                   down ? PointerPhase::Began : PointerPhase::Ended, at);
            if (e.button.button == SDL_BUTTON_RIGHT) input.push_mouse_button(1, down);
            if (e.button.button == SDL_BUTTON_MIDDLE) input.push_mouse_button(2, down);
            return;
        }
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports its values negated, so a y of -1 is turned back into 1.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.push_scroll(Vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) *
                              flip);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = e.type == SDL_FINGERDOWN;
            // Only a touch going down may claim a slot; a motion or lift from an unknown finger is
            // dropped below.
            const int id = finger_pointer(input, e.tfinger.fingerId, down);
            if (id < 0) return;
            // SDL gives finger coordinates as fractions of the window, so they scale straight to
            // pixels: 0.5 on a 1920 pixel wide screen is 960.
            const Vec2 at(e.tfinger.x * static_cast<float>(Screen::width()),
                          e.tfinger.y * static_cast<float>(Screen::height()));
            const PointerPhase phase =
                down ? PointerPhase::Began
                     : (e.type == SDL_FINGERUP ? PointerPhase::Ended : PointerPhase::Moved);
            input.push_pointer(id, phase, at);
            // The queued event carries its own id, so the slot can be freed already. A finger
            // landing before the next sampling may reuse the id, and its Began then queues behind
            // this Ended.
            if (e.type == SDL_FINGERUP) release_finger(input, id);
            return;
        }
        // SDL sends controller axis events only for controllers that have been opened.
        case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(e.cdevice.which); return;
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return;
            float x = static_cast<float>(e.caxis.value) / kStickRange;
            // A reading of 4000 is about 0.12 and becomes 0, while 8000 is about 0.24 and passes
            // unscaled.
            if (std::abs(x) < kStickDeadZone) x = 0;
            input.push_stick_x(x);
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.push_release_all();
            // A point outside the screen replaces the last position, so the mouse no longer
            // appears to rest where it left the window.
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) input.push_mouse_position({-1, -1});
            return;
        default: return;
    }
}

void InputSystem::on_platform_event(const void* sdl_event) {
    // The pointer must refer to an SDL_Event, as the cast below cannot check it; null is ignored.
    if (!sdl_event) return;
    SdlInputTranslator::translate(*static_cast<const SDL_Event*>(sdl_event), *this);
}

}  // namespace engine
