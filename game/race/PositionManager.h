#pragma once
// The position ranking of one car. For now only its class-wide knock-out flag, which the
// elimination director raises.

class PositionManager {
public:
    /// The ranking's knock-out mode (the last car is eliminated).
    static inline bool Challenge4 = false;
};
