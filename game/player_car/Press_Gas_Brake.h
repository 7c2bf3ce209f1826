#pragma once
// The start bar and NOS bar of the challenge levels. For now only its class-wide flags.

class Press_Gas_Brake {
public:
    /// NOS visual effects are allowed.
    static inline bool BoostEffect = false;
    /// The NOS may burn the bar; Resume clears it.
    static inline bool NOSOUT = false;
};
