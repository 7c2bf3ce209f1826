#pragma once
// Game time. Scaled time runs at the time scale (0 while paused); unscaled time is the frame
// time clamped to 1/3 s; real time is the clock the driver feeds (the virtual clock in headless
// runs). Inside a physics step, delta() is the physics step and time() the physics clock.

#include <cstdint>

namespace engine {

/// The clock state of one engine.
struct TimeState {
    double time = 0;        // scaled, at the frame
    double fixed_time = 0;  // scaled, at the physics step
    double unscaled_time = 0;
    double real_time = 0;
    float delta = 0;
    float unscaled_delta = 0;
    float time_scale = 1;
    float fixed_delta = 0.02f;
    float max_delta = 1.0f / 3.0f;
    std::int64_t frame_count = 0;
    std::int64_t physics_steps = 0;
    bool in_physics_step = false;

    static TimeState* current();
    static void set_current(TimeState* state);
};

/// Read-only view of the running engine's clock, plus the two settings the game writes.
class Time {
public:
    /// Frame time in scaled seconds; the physics step inside on_physics_step().
    static float delta();
    /// Scaled seconds since start; the physics clock inside on_physics_step().
    static float time();
    static double time_precise();
    static float unscaled_delta();
    static float unscaled_time();
    static float real_time();
    static std::int64_t frame_count();
    static float time_scale();
    /// Sets the time scale (negative values count as 0).
    static void set_time_scale(float scale);
    static float fixed_delta();
    /// Sets the physics step length in seconds (at least 0.0001).
    static void set_fixed_delta(float seconds);
    static float fixed_time();
    static bool in_physics_step();
};

}  // namespace engine
