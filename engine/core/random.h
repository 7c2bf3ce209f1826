#pragma once
// Seeded random numbers (PCG32), the same sequence for the same seed on every machine.

#include <cstdint>

namespace engine {

class Random {
public:
    static void seed(std::uint64_t seed);
    /// Uniform in [0, 1].
    static float value();
    /// Uniform in [min, max] (either order).
    static float range(float min, float max);
    /// Uniform integer in [min, max); min when max <= min.
    static int range(int min, int max);
    /// The next raw 32-bit number.
    static std::uint32_t next();
};

}  // namespace engine
