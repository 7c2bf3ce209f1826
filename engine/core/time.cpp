/*
 * Answers clock queries from one shared pointer to the running engine's state; every Time method
 * goes through state(), which substitutes a reset clock and logs an error when no engine has set
 * one.
 */
#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {
TimeState g_fallback;
TimeState* g_current = nullptr;
// With no engine running the clock reads as a fresh one, and says so.
TimeState& state() {
    if (g_current) return *g_current;
    log::error("Time: no engine is running");
    // Reset on each call, so a value a setter stored here without an engine is gone at the next
    // access.
    g_fallback = TimeState{};
    return g_fallback;
}
}  // namespace

TimeState* TimeState::current() { return g_current; }
void TimeState::set_current(TimeState* s) { g_current = s; }

float Time::delta() {
    const TimeState& s = state();
    return s.in_physics_step ? s.fixed_delta : s.delta;
}
float Time::time() {
    const TimeState& s = state();
    return static_cast<float>(s.in_physics_step ? s.fixed_time : s.time);
}
// Keeps the double: at 131072 s neighbouring floats are already 1/64 s apart.
double Time::time_precise() {
    const TimeState& s = state();
    return s.in_physics_step ? s.fixed_time : s.time;
}
float Time::unscaled_delta() { return state().unscaled_delta; }
float Time::unscaled_time() { return static_cast<float>(state().unscaled_time); }
float Time::real_time() { return static_cast<float>(state().real_time); }
std::int64_t Time::frame_count() { return state().frame_count; }
float Time::time_scale() { return state().time_scale; }
// With 0 as the first argument, std::max also turns a NaN scale into 0.
void Time::set_time_scale(float scale) { state().time_scale = std::max(0.0f, scale); }
float Time::fixed_delta() { return state().fixed_delta; }
void Time::set_fixed_delta(float seconds) { state().fixed_delta = std::max(0.0001f, seconds); }
float Time::fixed_time() { return static_cast<float>(state().fixed_time); }
bool Time::in_physics_step() { return state().in_physics_step; }

}  // namespace engine
