// The made clips: loops join without a click, one-shots rise from and fall back to silence.

#include "engine/audio/clip_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace synth = engine::clip_synth;
using engine::AudioClipPtr;

namespace {

// Size of the jumps between neighbouring samples, as the largest one and as the root mean square.
// Samples 0, 0.3, 0.1 have jumps of 0.3 and 0.2, so largest is 0.3 and rms about 0.25.
struct Steps {
    float largest = 0;
    double rms = 0;
};

// Sample-to-sample steps inside the clip (the seam not included).
Steps steps(const std::vector<float>& s) {
    Steps out;
    double sum = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const float d = std::abs(s[i] - s[i - 1]);
        out.largest = std::max(out.largest, d);
        sum += static_cast<double>(d) * d;
    }
    // There is one step fewer than there are samples, so the clip needs at least two of them.
    out.rms = std::sqrt(sum / static_cast<double>(s.size() - 1));
    return out;
}

// Checks shared by loops and one-shots: enough frames, the common sample rate, finite samples and
// a peak above 0.5 but not past 1, the limit of full scale.
void expect_sound(const AudioClipPtr& clip) {
    ASSERT_TRUE(clip);
    ASSERT_GT(clip->frames(), 100) << clip->name();
    EXPECT_EQ(clip->sample_rate(), synth::kSampleRate);
    float peak = 0;
    for (float x : clip->samples()) {
        ASSERT_TRUE(std::isfinite(x)) << clip->name();
        peak = std::max(peak, std::abs(x));
    }
    EXPECT_LE(peak, 1.0f) << clip->name();
    EXPECT_GT(peak, 0.5f) << clip->name() << " is loud enough to be heard";
}

}  // namespace

TEST(ClipSynth, LoopsJoinWithoutAClick) {
    // Each loop is paired with the length in seconds it must have.
    const std::vector<std::pair<AudioClipPtr, double>> loops{
        {synth::engine_loop("engine on", 60, 0.8f), 1.0},
        {synth::engine_loop("engine off", 47.3f, 0.2f), 1.0},
        {synth::engine_idle("idle"), 1.0},
        {synth::skid("skid"), 2.0},
        {synth::wind("wind"), 4.0},
        {synth::brake_squeal("brake"), 2.0},
        {synth::whine("whine", 913.7f), 1.0},
        {synth::music_loop("music"), 8.0},
    };
    for (const auto& [clip, length] : loops) {
        expect_sound(clip);
        EXPECT_NEAR(clip->length(), length, 1e-6) << clip->name();
        const auto& s = clip->samples();
        const Steps inside = steps(s);
        // When a loop repeats, its last sample is followed by its first, so this is the step heard
        // at the join.
        const float seam = std::abs(s.front() - s.back());
        // A click is a step larger than the clip ever takes; the seam should look like any
        // other pair of neighbours.
        EXPECT_LE(seam, inside.largest) << clip->name();
        // The largest step alone could be a rare spike that hides a click, so the seam is also
        // held to four times the typical step: with an rms of 0.02 it may be at most 0.08.
        EXPECT_LE(seam, 4 * inside.rms)
            << clip->name() << ": seam " << seam << ", rms step " << inside.rms;
    }
}

TEST(ClipSynth, OneShotsStartAndEndInSilence) {
    for (const AudioClipPtr& clip :
         {synth::crash("crash 1", 1), synth::crash("crash 2", 2), synth::click("click"),
          synth::engine_start("start"), synth::puff("blow-off")}) {
        expect_sound(clip);
        const auto& s = clip->samples();
        EXPECT_LT(std::abs(s.front()), 1e-3f) << clip->name();
        // The end may be ten times further from zero than the start, which leaves room for a tail
        // that is still fading out.
        EXPECT_LT(std::abs(s.back()), 1e-2f) << clip->name();
    }
}

TEST(ClipSynth, SameSeedSameSoundOtherSeedOtherSound) {
    // The names differ on purpose: only the seed may influence the samples, which are compared
    // value by value.
    EXPECT_EQ(synth::crash("a", 3)->samples(), synth::crash("b", 3)->samples());
    EXPECT_NE(synth::crash("a", 3)->samples(), synth::crash("b", 4)->samples());
}
