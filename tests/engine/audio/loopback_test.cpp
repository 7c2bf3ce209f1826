// What a player hears, rendered through OpenAL's loopback device one engine frame at a time.

#include <cmath>

#include "engine/audio/audio_high_pass_filter.h"
#include "tests/engine/audio/audio_fixture.h"

using engine::AudioListener;
using engine::AudioSource;
using engine::Vec3;
using test::AudioFixture;
using test::tone;

namespace {

// Frames of 1/60 s rendered before measuring, and how many of them are measured: the first
// frames carry the gain ramp of a voice starting.
constexpr int kFrames = 30;
// Of the 30 frames rendered the last 20 are measured, so the first 10, or 1/6 s, are left out.
constexpr int kTail = 20;

// Each source alone, straight ahead of the listener: the same panning, only the distance differs.
double rms_at(float distance, float min_distance, float max_distance) {
    // A fresh fixture per call keeps one source from sounding over another. The -1 returned
    // without a loopback device cannot pass for a level: the roll-off test asserts that at_min is
    // above 0.05 before dividing by it.
    AudioFixture f(true);
    if (!f.loopback) return -1;
    auto& s = f.source(tone(), {0, 0, distance});
    s.set_spatial_blend(1);
    s.set_min_distance(min_distance);
    s.set_max_distance(max_distance);
    s.set_loop(true);
    s.play();
    return f.heard_rms(kFrames, kTail);
}

// Zero crossings per second of the left channel.
double frequency(const std::vector<float>& stereo, int rate) {
    // Samples are interleaved, so a step of 2 stays on the left channel. Zero counts as positive,
    // so a wave that passes through a sample of exactly 0 is counted once.
    int crossings = 0;
    for (std::size_t i = 2; i < stereo.size(); i += 2)
        if ((stereo[i - 2] < 0) != (stereo[i] < 0)) ++crossings;
    // A period crosses zero twice, hence the halving; size / 2 stereo frames over the rate gives
    // the seconds. 882 crossings in one second come out as 441 Hz.
    return crossings / 2.0 / (static_cast<double>(stereo.size() / 2) / rate);
}

}  // namespace

TEST(Loopback, DistanceFollowsTheInverseDistanceClampedRollOff) {
    const double at_min = rms_at(5, 5, 50);
    ASSERT_GT(at_min, 0.05) << "the loopback device opens and renders";
    struct Case {
        float distance;
        double predicted;  // min / clamp(d, min, max)
    };
    // Distances are clamped at both ends: 2 m counts as 5 m, giving 5 / 5 = 1, and 100 m counts as
    // 50 m, giving 5 / 50 = 0.1. Dividing by the level at 5 m takes the clip's loudness and the
    // panning out of the comparison.
    for (const Case& c :
         {Case{2, 1.0}, Case{10, 0.5}, Case{25, 0.2}, Case{50, 0.1}, Case{100, 0.1}}) {
        const double ratio = rms_at(c.distance, 5, 50) / at_min;
        EXPECT_NEAR(ratio, c.predicted, c.predicted * 0.01) << c.distance << " m";
    }
    EXPECT_NEAR(at_min / rms_at(50, 5, 50), 10.0, 0.1) << "5 m is ten times louder than 50 m";
}

TEST(Loopback, PausedListenerIsSilentAndResumesWhereItWas) {
    AudioFixture f(true);
    ASSERT_TRUE(f.loopback);
    auto& s = f.source(tone(), {0, 0, 3});
    s.set_loop(true);
    s.play();
    const double playing = f.heard_rms(kFrames, kTail);
    ASSERT_GT(playing, 0.05);

    // The pause acts on the output and leaves the source's own state alone, so the level comes
    // back without another play call.
    AudioListener::set_pause(true);
    EXPECT_EQ(f.heard_rms(kFrames, kTail), 0.0);
    EXPECT_TRUE(s.is_playing());

    AudioListener::set_pause(false);
    EXPECT_NEAR(f.heard_rms(kFrames, kTail), playing, playing * 0.01);

    AudioListener::set_volume(0.5f);
    EXPECT_NEAR(f.heard_rms(kFrames, kTail), playing * 0.5, playing * 0.01);
}

TEST(Loopback, StoppedOrFinishedOneShotFreesItsVoice) {
    AudioFixture f(true);
    ASSERT_TRUE(f.loopback);
    auto& s = f.source(nullptr);
    // Two seconds outlast the half second rendered before stop, so it is stop that frees the
    // voice. The 0.25 s clip below lasts 15 frames and has run out after 1 + 20.
    s.play_one_shot(tone(441, 0.5f, 44100, 2.0));
    EXPECT_GT(f.heard_rms(kFrames, kTail), 0.05);
    EXPECT_EQ(f.voices(), 1);
    s.stop();
    EXPECT_EQ(f.voices(), 0);
    EXPECT_EQ(f.heard_rms(kFrames, kTail), 0.0);

    s.play_one_shot(tone(441, 0.5f, 44100, 0.25));
    f.frames(1);
    EXPECT_EQ(f.voices(), 1);
    f.frames(20);
    EXPECT_EQ(f.voices(), 0) << "a one-shot that ran out frees its voice";
    EXPECT_EQ(s.one_shot_count(), 0);
}

TEST(Loopback, PitchZeroPlaysSilently) {
    AudioFixture f(true);
    ASSERT_TRUE(f.loopback);
    auto& s = f.source(tone());
    s.set_loop(true);
    s.play();
    ASSERT_GT(f.heard_rms(kFrames, kTail), 0.05);
    s.set_pitch(0);
    EXPECT_EQ(f.heard_rms(kFrames, kTail), 0.0);
    EXPECT_TRUE(s.is_playing());
}

TEST(Loopback, TwoDimensionalSoundIgnoresDistance) {
    AudioFixture f(true);
    ASSERT_TRUE(f.loopback);
    auto& near = f.source(tone(), {0, 0, 1});
    // The spatial blend stays at its default here, so the move from 1 m to 400 m must leave the
    // level alone.
    near.set_loop(true);
    near.play();
    const double close = f.heard_rms(kFrames, kTail);
    near.node().transform().set_position({0, 0, 400});
    EXPECT_NEAR(f.heard_rms(kFrames, kTail), close, close * 0.01);
}

TEST(Loopback, SidesFollowTheListenersTurn) {
    // Positive yaw turns +Z towards +X: a listener turned by 90 degrees looks along +X.
    enum Side { Left, Right, Centre };
    struct Case {
        float yaw;
        Vec3 source;
        Side heard;
    };
    for (const Case& c :
         {Case{0, {5, 0, 0}, Right}, Case{0, {-5, 0, 0}, Left}, Case{180, {5, 0, 0}, Left},
          Case{90, {5, 0, 0}, Centre}, Case{90, {0, 0, 5}, Left}, Case{-90, {0, 0, 5}, Right}}) {
        AudioFixture f(true);
        ASSERT_TRUE(f.loopback);
        f.ears->transform().set_euler_angles({0, c.yaw, 0});
        auto& s = f.source(tone(), c.source);
        s.set_spatial_blend(1);
        s.set_loop(true);
        s.play();
        const std::vector<float> out = f.frames(kFrames);
        double left = 0, right = 0;
        // Skips the first half, where the voice starts. The size halved is the number of stereo
        // frames, which must be even for i to begin on a left sample.
        for (std::size_t i = out.size() / 2; i < out.size(); i += 2) {
            left += out[i] * out[i];
            right += out[i + 1] * out[i + 1];
        }
        const std::string what = "yaw " + std::to_string(c.yaw) + ", source at " +
                                 std::to_string(c.source.x) + ", " + std::to_string(c.source.z);
        switch (c.heard) {
            // These are sums of squares, so a factor of 100 means 10 in amplitude, or 20 dB.
            case Right: EXPECT_GT(right, 100 * left) << what; break;
            case Left: EXPECT_GT(left, 100 * right) << what; break;
            case Centre: EXPECT_NEAR(left / right, 1.0, 0.01) << what; break;
        }
    }
}

TEST(Loopback, DopplerShiftFollowsTheLevel) {
    // A source closing in on the listener at 40 m/s: c / (c - level x 40).
    for (float level : {0.0f, 0.5f, 1.0f}) {
        AudioFixture f(true);
        ASSERT_TRUE(f.loopback);
        auto& s = f.source(tone(441), {0, 0, 200});
        s.set_spatial_blend(1);
        // The minimum lies beyond the starting 200 m, so the gain stays constant during the
        // flight. In 70 frames the source covers about 47 m and does not reach the listener.
        s.set_min_distance(500);
        s.set_max_distance(1000);
        s.set_doppler_level(level);
        s.set_loop(true);
        s.play();
        s.node().add_component<test::Mover>(Vec3(0, 0, -40));
        f.frames(10);
        const double heard = frequency(f.frames(60), AudioFixture::kRate);
        // At level 1 this is 441 x 343.3 / 303.3, about 499 Hz; at 0.5 about 468 Hz; at 0 the tone
        // is unchanged.
        const double predicted = 441 * 343.3 / (343.3 - level * 40);
        EXPECT_NEAR(heard, predicted, 2.0) << "level " << level;
    }
}

TEST(Loopback, HighPassFilterTakesTheLowsOut) {
    AudioFixture f(true);
    ASSERT_TRUE(f.loopback);
    auto& low = f.source(tone(100), {0, 0, 1});
    low.set_loop(true);
    low.play();
    const double open = f.heard_rms(kFrames, kTail);
    // Added while the loop is sounding: the filter has to take effect without a new play call and
    // without stopping the source.
    low.node().add_component<engine::AudioHighPassFilter>(2000.0f, 1.0f);
    const double filtered = f.heard_rms(kFrames, kTail);
    EXPECT_LT(filtered, open * 0.01) << "100 Hz is more than 40 dB down under a 2 kHz high-pass";
    EXPECT_TRUE(low.is_playing());
}
