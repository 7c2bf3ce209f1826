#pragma once
// Named axes. A key axis moves its value towards the target of its held keys (+1, -1, or 0)
// by `sensitivity` per second and back to 0 by `gravity` per second; with `snap` a reversal
// jumps to 0 first, so steering the other way starts at once. Delta axes read a movement of
// this frame (the primary pointer's drag, the mouse wheel) scaled by `sensitivity`.

#include <string>
#include <vector>

#include "engine/input/key.h"

namespace engine {

enum class AxisSource {
    /// Held keys (and optionally the gamepad's left stick), ramped.
    Keys,
    /// The primary pointer's horizontal movement while it is down (pixels, right positive).
    PointerDragX,
    /// The primary pointer's vertical movement while it is down (pixels, up positive).
    PointerDragY,
    /// The mouse wheel this frame (notches, away from the player positive).
    ScrollWheel,
};

struct AxisSettings {
    std::string name;
    AxisSource source = AxisSource::Keys;
    std::vector<Key> positive{};
    std::vector<Key> negative{};
    /// Keys: units per second towards the target. Delta axes: value per pixel or notch.
    float sensitivity = 3;
    /// Keys: units per second back to 0 when no key is held.
    float gravity = 3;
    /// Keys: a reversal of the target jumps the value to 0 first.
    bool snap = true;
    /// Keys: the gamepad's left stick x adds to the target (clamped to -1..1).
    bool gamepad_stick_x = false;
};

/// One step of a key axis: `value` moved towards `target` over `dt` seconds.
float step_key_axis(float value, float target, const AxisSettings& settings, float dt);

/// The axes every engine starts with: "Horizontal" (D, Right / A, Left), "Vertical" (W, Up /
/// S, Down), "Mouse X", "Mouse Y", "Mouse ScrollWheel" (0.1 per pixel and per notch), and
/// "Tilt" (Right / Left and the gamepad stick, 2 per second), which drives the emulated
/// acceleration on desktops.
std::vector<AxisSettings> default_axes();

}  // namespace engine
