/*
 * Produces pseudo-random numbers from one process-wide generator that the static methods share, so
 * each draw moves the sequence on for all callers.
 */
#include "engine/core/random.h"

namespace engine {
namespace {

struct Pcg32 {
    std::uint64_t state = 0x853c49e6748fea9bULL;
    std::uint64_t inc = 0xda3e39cb94b95bdbULL;
    std::uint32_t next() {
        std::uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<std::uint32_t>(old >> 59u);
        // The mask turns a left shift of 32, undefined for this type, into 0 when rot is 0.
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    void seed(std::uint64_t s) {
        state = 0;
        // The low bit is forced to 1 because the generator needs an odd increment for its full
        // period.
        inc = (s << 1u) | 1u;
        next();
        state += s;
        next();
    }
};

Pcg32& generator() {
    static Pcg32 g;
    return g;
}

}  // namespace

void Random::seed(std::uint64_t s) { generator().seed(s); }
std::uint32_t Random::next() { return generator().next(); }

float Random::value() { return static_cast<float>(next()) / static_cast<float>(0xffffffffu); }

float Random::range(float min, float max) { return min + (max - min) * value(); }

int Random::range(int min, int max) {
    if (max <= min) return min;
    // For range(3, 7) the span is 4, so a draw of 10 gives 3 + 10 % 4 = 5.
    auto span = static_cast<std::uint32_t>(max - min);
    return min + static_cast<int>(next() % span);
}

}  // namespace engine
