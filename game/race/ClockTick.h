#pragma once
// What every race clock shares: the one-second tick, the time text and the clock's colours.
//
// A clock adds the frame time to its accumulator; once that reaches a second (and the clock's
// switch is on) it shows the count it holds and only then steps the count, so the text always
// shows the count before the step.

#include <cstdlib>
#include <string>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/render/animation_player.h"
#include "engine/ui/text.h"

namespace clock_tick {

inline const engine::Vec4 kWhite{1, 1, 1, 1};
inline const engine::Vec4 kRed{1, 0, 0, 1};
inline const engine::Vec4 kYellow{1, 0.92f, 0.016f, 1};

/// Two digits at least, the sign in front of them: 5 -> "05", -1 -> "-01".
inline std::string TwoDigits(int v) {
    std::string digits = std::to_string(std::abs(v));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    if (v < 0) digits.insert(0, 1, '-');
    return digits;
}

/// Minutes and seconds of `count` (each truncated toward zero): 150 -> "02:30", -1 -> "00:-01".
inline std::string TimeText(int count) {
    std::string text = TwoDigits(count / 60);
    text.append(":").append(TwoDigits(count % 60));
    return text;
}

/// Advances the accumulator by this frame; true when a second is complete (the accumulator
/// then starts again from 0, not from the overshoot).
inline bool Tick(float& at, bool running) {
    at += engine::Time::delta();
    if (at < 1 || !running) return false;
    at = 0;
    return true;
}

/// Shows `count` in `text` (when linked) and steps it by `step`, on each completed second.
inline void TickCount(float& at, bool running, int& count, int step, engine::Text* text) {
    if (!Tick(at, running)) return;
    if (text) text->text = TimeText(count);
    count += step;
}

/// The animator that pulses a clock: on the parent of the clock's text.
inline engine::AnimationPlayer* PulseOf(const engine::Text* text) {
    if (!text || !text->node().parent()) return nullptr;
    return text->node().parent()->get_component<engine::AnimationPlayer>();
}

/// The pulse off and its "time_animation" back at its start.
inline void ResetPulse(engine::AnimationPlayer* pulse) {
    if (!pulse) return;
    pulse->set_enabled(false);
    if (pulse->clip("time_animation")) {
        pulse->play("time_animation", 0);
        pulse->stop();
    }
}

}  // namespace clock_tick
