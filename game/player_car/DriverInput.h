#pragma once
// The seam between a car and whoever drives it. A car's inputs (`gasInput`, `brakeInput`,
// `steerInput`, `handbrakeInput`, `boostInput`) are filled by exactly one driver at a time:
// the touch chain (or the car's own keyboard step) for the player, the computer driver for an
// opponent, a script in tests and headless runs. Each driver hands its commands over as one
// record through Olvex_CarControllerV3::Drive, which refuses a driver that does not drive the
// car now, so two drivers never fight over one car in a frame.

struct DriverInput {
    enum class Driver { Player, Computer, Script };

    float steer = 0;      ///< -1..1, not clamped here (the wheels clamp to the lock)
    float gas = 0;        ///< 0..1
    float brake = 0;      ///< 0..1
    float handbrake = 0;  ///< 0..1
    float boost = 1;      ///< 1 no NOS; the pedal gives up to 2.5, the keyboard 3.5
};
