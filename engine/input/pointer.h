#pragma once
// Pointers: the mouse's left button and every finger on a touch screen, in screen pixels with
// the origin at the top left and y growing downwards (so "up" on screen is -y).

#include "engine/math/mathf.h"

namespace engine {

enum class PointerPhase { Began, Moved, Stationary, Ended, Cancelled };

/// The mouse's left button is pointer 0.
inline constexpr int kMousePointerId = 0;
/// Fingers of a touch screen take ids from 1 up (the smallest free one).
inline constexpr int kFirstTouchPointerId = 1;
/// Keys bound to on-screen elements press them with pointers from this id up.
inline constexpr int kFirstBoundPointerId = 1000;

/// One pointer as sampled at the start of a frame.
struct Pointer {
    int id = -1;
    PointerPhase phase = PointerPhase::Stationary;
    /// Screen pixels, origin top left.
    Vec2 position{0, 0};
    /// Movement since the last frame (zero on the frame it began).
    Vec2 delta{0, 0};
    /// Where it went down.
    Vec2 press_position{0, 0};
};

/// True for phases in which the pointer is on the screen this frame (not ended or cancelled).
inline bool is_down(PointerPhase phase) {
    return phase != PointerPhase::Ended && phase != PointerPhase::Cancelled;
}

}  // namespace engine
