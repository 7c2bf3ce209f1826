// What a source is doing, as the engine keeps it: the same on every backend, so these run on the
// silent one.

#include "engine/core/time.h"
#include "tests/engine/audio/audio_fixture.h"

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::Ref;
using engine::Time;
using test::AudioFixture;
using test::tone;

namespace {

// The samples are a constant because these tests look at timing and state, not at sound. The count
// is truncated, so seconds times rate should be a whole number: 0.3 s at 1000 Hz gives 300
// samples.
engine::AudioClipPtr clip_of(double seconds, int rate = 1000) {
    return AudioClip::create("clip", rate,
                             std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.25f));
}

}  // namespace

TEST(AudioSource, NonLoopingClipEndsAtLengthOverPitch) {
    struct Case {
        float pitch;
        double playing_at;  // still playing after this many seconds
        double stopped_at;  // stopped after this many
    };
    // A one second clip lasts 1 / pitch seconds: 1, 0.5 and 2. The checks sit 0.05 s, about three
    // frames, on either side of that end.
    for (const Case& c : {Case{1, 0.95, 1.05}, Case{2, 0.45, 0.55}, Case{0.5, 1.95, 2.05}}) {
        AudioFixture f;
        auto& s = f.source(clip_of(1.0));
        s.set_pitch(c.pitch);
        s.play();
        f.h.seconds(c.playing_at);
        EXPECT_TRUE(s.is_playing()) << "pitch " << c.pitch;
        // The position is in clip seconds, not elapsed ones: 0.45 s at pitch 2 reads 0.9.
        EXPECT_NEAR(s.time(), c.playing_at * c.pitch, 0.02) << "pitch " << c.pitch;
        f.h.seconds(c.stopped_at - c.playing_at);
        EXPECT_FALSE(s.is_playing()) << "pitch " << c.pitch;
        EXPECT_EQ(s.time(), 0.0);
        EXPECT_EQ(f.voices(), 0);
    }
}

TEST(AudioSource, PitchZeroKeepsPlayingWithTimeHeld) {
    AudioFixture f;
    auto& s = f.source(clip_of(1.0));
    s.play();
    f.h.seconds(0.3);
    const double at = s.time();
    s.set_pitch(0);
    f.h.seconds(5);
    EXPECT_TRUE(s.is_playing());
    // Exact equality holds because a pitch of 0 adds nothing to the position, however long it
    // lasts.
    EXPECT_EQ(s.time(), at);
    EXPECT_EQ(f.voices(), 1) << "the voice is held, not dropped";
    s.set_pitch(1);
    f.h.seconds(0.5);
    EXPECT_NEAR(s.time(), at + 0.5, 0.02);
    // Only time at pitch 1 counts: 0.3 + 0.5 + 0.3 = 1.1 s, past the end of the one second clip.
    f.h.seconds(0.3);
    EXPECT_FALSE(s.is_playing());
}

TEST(AudioSource, LoopWrapsAndRunsInUnscaledTime) {
    AudioFixture f;
    auto& s = f.source(clip_of(0.5));
    s.set_loop(true);
    s.play();
    Time::set_time_scale(0);  // a paused race: the engines and the music go on
    f.h.seconds(1.3);
    EXPECT_TRUE(s.is_playing());
    // Two full rounds of 0.5 s leave 0.3 of the 1.3 s.
    EXPECT_NEAR(s.time(), 0.3, 0.02);
}

TEST(AudioSource, PausedListenerHoldsEverythingAndResumes) {
    AudioFixture f;
    auto& s = f.source(clip_of(1.0));
    s.play();
    s.play_one_shot(clip_of(0.5));
    f.h.seconds(0.2);
    const double at = s.time();
    AudioListener::set_pause(true);
    // Long enough to end both clips if paused time counted. Afterwards the running time is 0.2 +
    // 0.4 = 0.6 s, which ends the 0.5 s one-shot but not the one second clip.
    f.h.seconds(3);
    EXPECT_TRUE(s.is_playing());
    EXPECT_EQ(s.time(), at);
    EXPECT_EQ(s.one_shot_count(), 1);
    AudioListener::set_pause(false);
    f.h.seconds(0.4);
    EXPECT_EQ(s.one_shot_count(), 0);
    EXPECT_NEAR(s.time(), at + 0.4, 0.02);
}

TEST(AudioSource, PauseHoldsAndUnpauseGoesOnWhilePlayRestarts) {
    AudioFixture f;
    auto& s = f.source(clip_of(1.0));
    s.play();
    f.h.seconds(0.4);
    s.pause();
    f.h.seconds(1);
    EXPECT_FALSE(s.is_playing());
    EXPECT_NEAR(s.time(), 0.4, 0.02);
    s.unpause();
    f.h.seconds(0.2);
    EXPECT_TRUE(s.is_playing());
    EXPECT_NEAR(s.time(), 0.6, 0.02);
    // Called while the clip is already playing: it goes back to the start at once, before another
    // frame runs, whereas unpause continued from 0.4 s.
    s.play();
    EXPECT_EQ(s.time(), 0.0);
    f.h.seconds(0.5);
    EXPECT_NEAR(s.time(), 0.5, 0.02);
}

TEST(AudioSource, OneShotsOverlapEndByThemselvesAndStopFreesThem) {
    AudioFixture f;
    auto& s = f.source(nullptr);
    s.play_one_shot(clip_of(0.5));
    f.h.seconds(0.25);
    s.play_one_shot(clip_of(0.5));
    // Voices are counted after a frame has run since the last play call. The counts after stop
    // below need no such frame, as stop frees at once.
    f.h.frames(1);
    EXPECT_EQ(s.one_shot_count(), 2);
    EXPECT_EQ(f.voices(), 2);
    EXPECT_TRUE(s.is_playing()) << "one-shots count as playing";
    // The first one-shot is now about 0.57 s old and over, the second about 0.32 s.
    f.h.seconds(0.3);
    EXPECT_EQ(s.one_shot_count(), 1) << "the first ended, the second goes on";
    EXPECT_EQ(f.voices(), 1);
    s.stop();
    EXPECT_EQ(s.one_shot_count(), 0);
    EXPECT_EQ(f.voices(), 0);
    EXPECT_FALSE(s.is_playing());
}

TEST(AudioSource, SwitchingOffStopsAndPlayOnWakePlaysOnEachSwitchOn) {
    AudioFixture f;
    AudioSource* music = nullptr;
    AudioSource* quiet = nullptr;
    // A component added outside a batch wakes at once, before its settings could be made. Inside
    // build, play on wake is set before the source is switched on.
    f.h.build([&] {
        music = &f.source(clip_of(2.0), {}, "Music");
        music->set_play_on_wake(true);
        quiet = &f.source(clip_of(2.0), {}, "Quiet");
    });
    EXPECT_TRUE(music->is_playing());
    EXPECT_FALSE(quiet->is_playing()) << "play on wake is off by default";
    f.h.seconds(0.5);

    music->node().set_active(false);
    EXPECT_FALSE(music->is_playing());
    music->play();
    EXPECT_FALSE(music->is_playing()) << "a hidden source does not play";
    // Switching on starts the clip from the beginning; the half second played before the node was
    // hidden is not resumed.
    music->node().set_active(true);
    EXPECT_TRUE(music->is_playing());
    EXPECT_EQ(music->time(), 0.0);
    music->set_enabled(false);
    f.h.frames(1);
    EXPECT_EQ(f.voices(), 0);
}

TEST(AudioSource, AnotherClipStopsTheOneThatPlays) {
    AudioFixture f;
    auto& s = f.source(clip_of(1.0));
    s.play();
    f.h.seconds(0.3);
    // A new clip object with the same content still counts as another clip. The single voice after
    // the next play shows that the old one was released.
    s.set_clip(clip_of(1.0));
    EXPECT_FALSE(s.is_playing());
    s.play();
    f.h.frames(1);
    EXPECT_EQ(f.voices(), 1);
}

TEST(AudioSource, RemovedWhenFinishedDestroysItsNodeWhenTheClipEnds) {
    AudioFixture f;
    auto& s = f.source(clip_of(0.5), {}, "Crash Sound");
    s.set_remove_node_when_finished(true);
    // The Ref turns null when the node is destroyed, which makes it the thing to test. The
    // reference s must not be used after that point.
    Ref<engine::Node> node = &s.node();
    f.h.seconds(1);
    EXPECT_TRUE(node) << "not played yet: nothing has finished";
    s.play();
    f.h.seconds(0.45);
    EXPECT_TRUE(node);
    // Brings the time since play to 0.55 s, past the 0.5 s clip.
    f.h.seconds(0.1);
    EXPECT_FALSE(node);
    EXPECT_EQ(f.audio->source_count(), 0);
    EXPECT_EQ(f.voices(), 0);

    auto& clipless = f.source(nullptr, {}, "No clip");
    clipless.set_remove_node_when_finished(true);
    Ref<engine::Node> empty = &clipless.node();
    clipless.play();
    f.h.frames(1);
    EXPECT_FALSE(empty) << "with nothing to play it is finished at once";
}

TEST(AudioSource, ClipAtPointPlaysFromATemporaryNode) {
    AudioFixture f;
    // The returned pointer is good only while the temporary node lives. Once the 0.3 s clip has
    // ended, the test looks at the Ref and the voice count and leaves s alone.
    AudioSource* s = AudioSource::play_clip_at_point(clip_of(0.3), {10, 0, 0}, 0.7f);
    ASSERT_NE(s, nullptr);
    Ref<engine::Node> node = &s->node();
    EXPECT_EQ(s->node().transform().position(), engine::Vec3(10, 0, 0));
    EXPECT_EQ(s->spatial_blend(), 1.0f);
    EXPECT_FLOAT_EQ(s->volume(), 0.7f);
    f.h.frames(1);
    EXPECT_TRUE(s->is_playing());
    EXPECT_EQ(f.voices(), 1);
    f.h.seconds(0.35);
    EXPECT_FALSE(node);
    EXPECT_EQ(f.voices(), 0);
    EXPECT_EQ(AudioSource::play_clip_at_point(nullptr, {}, 1), nullptr);
}

TEST(AudioSource, SettingsAreClamped) {
    AudioFixture f;
    auto& s = f.source(tone());
    s.set_volume(1.5f);
    EXPECT_EQ(s.volume(), 1.0f);
    s.set_volume(-1);
    EXPECT_EQ(s.volume(), 0.0f);
    // Pitch is held within 0 to 3, so a negative value stops the position instead of running the
    // clip backwards.
    s.set_pitch(-2);
    EXPECT_EQ(s.pitch(), 0.0f);
    s.set_pitch(7);
    EXPECT_EQ(s.pitch(), 3.0f);
    s.set_spatial_blend(2);
    EXPECT_EQ(s.spatial_blend(), 1.0f);
    s.set_min_distance(20);
    // Set after the minimum, so the request for 10 is raised to 20.
    s.set_max_distance(10);
    EXPECT_EQ(s.max_distance(), 20.0f) << "the maximum never falls below the minimum";
}

TEST(AudioSource, RollOffIsInverseDistanceClamped) {
    struct Case {
        float distance, min, max, gain;
    };
    // The gain is min / clamp(distance, min, max). With a minimum of 0, a distance of 1 gives 0 /
    // 0.5 = 0, while a distance of 0 would be 0 / 0 and is defined as 1.
    for (const Case& c :
         {Case{0, 5, 50, 1}, Case{2, 5, 50, 1}, Case{5, 5, 50, 1}, Case{10, 5, 50, 0.5f},
          Case{25, 5, 50, 0.2f}, Case{50, 5, 50, 0.1f}, Case{500, 5, 50, 0.1f},
          Case{3, 1, 10, 1.0f / 3}, Case{1, 0, 0.5f, 0}, Case{0, 0, 0.5f, 1}}) {
        EXPECT_NEAR(AudioSource::roll_off(c.distance, c.min, c.max), c.gain, 1e-6)
            << c.distance << " m with " << c.min << ".." << c.max;
    }
}

TEST(AudioListener, TheOneSwitchedOnLastIsHeardFromAndTheOtherTakesOver) {
    AudioFixture f;
    engine::AudioListener* second = nullptr;
    f.h.build([&] { second = &engine::create_node("End Camera").add_component<AudioListener>(); });
    EXPECT_EQ(f.audio->listener(), second);
    second->set_enabled(false);
    EXPECT_EQ(f.audio->listener(), f.ears->get_component<AudioListener>());
    second->set_enabled(true);
    engine::destroy(f.ears);
    // Asked twice, since destroy takes effect at once but the object is freed at the end of the
    // frame; the choice of listener must survive both moments.
    EXPECT_EQ(f.audio->listener(), second);
    f.h.frames(1);
    EXPECT_EQ(f.audio->listener(), second);
}
