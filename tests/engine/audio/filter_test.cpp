// The high-pass filter renders filtered copies of clips.

#include "engine/audio/audio_high_pass_filter.h"
#include "engine/audio/biquad.h"
#include "tests/engine/audio/audio_fixture.h"

using engine::AudioHighPassFilter;
using engine::Biquad;
using test::AudioFixture;
using test::rms;
using test::tone;

namespace {

// Gain of a filter on a steady tone, measured on the second half (after the filter settles).
double gain_at(float hz, float cutoff, float q) {
    const auto clip = tone(hz, 0.05f, 44100, 1.0);
    Biquad filter = Biquad::high_pass(cutoff, q, 44100);
    const std::vector<float> out = filter.apply(clip->samples());
    const std::span<const float> in_half = std::span<const float>(clip->samples()).last(22050);
    const std::span<const float> out_half = std::span<const float>(out).last(22050);
    return rms(out_half) / rms(in_half);
}

}  // namespace

TEST(HighPass, PassesHighsCutsLowsAndRingsAtTheCorner) {
    struct Case {
        float hz, cutoff, q;
        double lo, hi;  // expected gain range
    };
    for (const Case& c : {
             Case{100, 1000, 0.707f, 0.0, 0.012},   // a decade below: 40 dB down
             Case{500, 1000, 0.707f, 0.2, 0.3},     // an octave below: 12 dB down
             Case{1000, 1000, 0.707f, 0.69, 0.72},  // the corner of a flat filter: -3 dB
             Case{1000, 1000, 4.0f, 3.9, 4.1},      // the corner rings at Q
             Case{10000, 1000, 0.707f, 0.99, 1.01},
             Case{10000, 10000, 10.0f, 9.5, 10.5},  // the turbo's filter
         }) {
        const double g = gain_at(c.hz, c.cutoff, c.q);
        EXPECT_GE(g, c.lo) << c.hz << " Hz through " << c.cutoff << " Hz, Q " << c.q;
        EXPECT_LE(g, c.hi) << c.hz << " Hz through " << c.cutoff << " Hz, Q " << c.q;
    }
}

TEST(HighPass, CopyIsMadeOnceAndAgainWhenASettingChanges) {
    AudioFixture f;
    auto& s = f.source(tone(3000));
    auto& filter = s.node().add_component<AudioHighPassFilter>(1000.0f, 1.0f);
    const auto first = filter.filtered(s.clip(), true);
    EXPECT_EQ(filter.filtered(s.clip(), true), first);
    EXPECT_NE(filter.filtered(s.clip(), false), first) << "a loop is filtered as a loop";
    filter.set_cutoff(2000);
    const auto second = filter.filtered(s.clip(), true);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->frames(), s.clip()->frames());
    EXPECT_DOUBLE_EQ(second->length(), s.clip()->length());
}

TEST(HighPass, FilteredLoopJoinsAtItsSeam) {
    // Filtered from silence, a loop would start with the filter's transient; filtered as a loop
    // its last sample leads into its first like any other pair.
    const auto clip = tone(441, 0.5f, 44100, 1.0);
    const std::vector<float> out =
        Biquad::high_pass(10000, 10, 44100).apply_looping(clip->samples());
    float largest_step = 0;
    for (std::size_t i = 1; i < out.size(); ++i)
        largest_step = std::max(largest_step, std::abs(out[i] - out[i - 1]));
    EXPECT_LE(std::abs(out.front() - out.back()), largest_step);
    const std::vector<float> cold = Biquad::high_pass(10000, 10, 44100).apply(clip->samples());
    EXPECT_GT(std::abs(cold[1] - cold[0]), 2 * std::abs(out[1] - out[0]))
        << "without the loop pass the start is a transient";
}
