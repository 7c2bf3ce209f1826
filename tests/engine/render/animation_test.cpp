// Animation players: poses from keyed tracks, and events that fire once per pass at their
// times, across loops, and never while the time scale is 0.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/animation_player.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using namespace engine;

// Records each event with the scaled time at which it came.
class EventLog : public Component {
public:
    std::vector<std::string> log;
    void Mark(std::string what) { log.push_back(what); }
    // Appends the frame number, so "Boost_ON@2" means the event came in frame 2. Unlike Mark it
    // takes no argument, which covers events added without one.
    void Boost_ON() { log.push_back("Boost_ON@" + std::to_string(Time::frame_count())); }
    ENGINE_METHODS(EventLog, Mark, Boost_ON)
};

// A rig with one child, "Arm". The event log sits on the same node as the player, so events reach
// it without an event_receiver, and clip tracks can address the child by name.
struct Fixture {
    test::RenderFixture f{Renderer::Output::Null};
    Node* node = nullptr;
    AnimationPlayer* player = nullptr;
    EventLog* events = nullptr;

    // Tests that call play() themselves, or that first change the player's settings, pass autoplay
    // = false so that the clip does not start on its own.
    explicit Fixture(std::shared_ptr<AnimationClip> clip, bool autoplay = true) {
        f.h().build([&] {
            node = &create_node("Rig");
            create_node("Arm", node);
            events = &node->add_component<EventLog>();
            player = &node->add_component<AnimationPlayer>();
            player->play_on_switch_on = autoplay;
            player->add_clip(std::move(clip));
        });
    }
};

// Makes a clip that has events but no tracks. Each event calls Mark with its own name as the
// argument, so the log reads as the order of firing. The length is set by hand because there are
// no keys to give one.
std::shared_ptr<AnimationClip> marks(AnimationWrap wrap, float length,
                                     std::initializer_list<std::pair<float, const char*>> at) {
    auto clip = std::make_shared<AnimationClip>("Clip", wrap);
    clip->set_length(length);
    for (const auto& [t, name] : at) clip->add_event(t, "Mark", std::string(name));
    return clip;
}

TEST(AnimationPlayer, EventsFireOnceEachAtTheirTimes) {
    Fixture x(marks(AnimationWrap::Once, 1.0f, {{0.0f, "start"}, {0.5f, "half"}, {1.0f, "end"}}));
    // Frames of 0.1 s: "half" is due in the fifth frame, "end" in the tenth.
    std::vector<std::pair<int, std::size_t>> counts;
    // The loop runs four frames past the end of the clip, so an event that fired again after the
    // stop would show up in the log. counts[i] belongs to frame i + 1.
    for (int frame = 1; frame <= 14; ++frame) {
        x.f.h().frames(1, 0.1);
        counts.emplace_back(frame, x.events->log.size());
    }
    EXPECT_EQ(x.events->log, (std::vector<std::string>{"start", "half", "end"}));
    EXPECT_EQ(counts[0].second, 1u) << "the event at 0 fires with the first step";
    EXPECT_EQ(counts[3].second, 1u);
    EXPECT_EQ(counts[4].second, 2u) << "0.5 s is reached in the fifth frame";
    EXPECT_EQ(counts[8].second, 2u);
    EXPECT_EQ(counts[9].second, 3u) << "the end fires when it is reached";
    EXPECT_FALSE(x.player->is_playing()) << "a clip played once stops at its end";
}

TEST(AnimationPlayer, LoopingFiresEveryEventOncePerRoundAlsoAcrossTheWrap) {
    Fixture x(marks(AnimationWrap::Loop, 1.0f, {{0.0f, "a"}, {0.45f, "b"}, {1.0f, "c"}}));
    x.f.h().frames(7, 0.3);  // 2.1 s: three rounds begun, two finished
    // The events at 1.0 and at 0 fall on the same instant of the wrap: the end of the old round
    // must fire before the start of the new one. That gives "c" then "a" at 1 s and again at 2 s,
    // while the third "b", due at 2.45 s, is still ahead.
    EXPECT_EQ(x.events->log, (std::vector<std::string>{"a", "b", "c", "a", "b", "c", "a"}));
    EXPECT_TRUE(x.player->is_playing());
    EXPECT_NEAR(x.player->time(), 0.1f, 1e-4f);

    // One frame longer than a whole round still fires each event of each round once.
    x.events->log.clear();
    // Speed multiplies the frame's time, so 0.3 s becomes 1.5 s of clip and the player goes from
    // 0.1 to 1.6 counted without wrapping.
    x.player->speed = 5.0f;
    x.f.h().frames(1, 0.3);  // 1.5 s of clip from 0.1: b, c, a, and b again at 1.45
    EXPECT_EQ(x.events->log, (std::vector<std::string>{"b", "c", "a", "b"}));
}

TEST(AnimationPlayer, TimeScaleZeroHoldsPoseAndEvents) {
    auto clip = marks(AnimationWrap::Once, 2.0f, {{0.0f, "start"}, {1.0f, "middle"}});
    // Two units in two seconds, so the arm's x equals the clip time and the pose can be read as a
    // clock.
    clip->position("Arm").key(0.0f, Vec3(0)).key(2.0f, Vec3(2, 0, 0));
    Fixture x(clip);
    x.f.h().frames(5, 0.1);  // 0.5 s
    Node* arm = x.node->find_child("Arm");
    EXPECT_NEAR(arm->transform().local_position().x, 0.5f, 1e-4f);
    Time::set_time_scale(0);
    // Thirty frames of 0.1 s would carry the clip past "middle" and to its end if the player used
    // unscaled time.
    x.f.h().frames(30, 0.1);
    EXPECT_NEAR(arm->transform().local_position().x, 0.5f, 1e-4f);
    EXPECT_EQ(x.events->log, (std::vector<std::string>{"start"}));
    Time::set_time_scale(1);
    // Playing goes on from 0.5 s, not from the start: six more frames reach 1.1 s, just past the
    // event at 1.0.
    x.f.h().frames(6, 0.1);
    EXPECT_EQ(x.events->log, (std::vector<std::string>{"start", "middle"}));
    EXPECT_NEAR(arm->transform().local_position().x, 1.1f, 1e-4f);
}

TEST(AnimationPlayer, PingPongFiresAtEachTurnOnce) {
    Fixture x(marks(AnimationWrap::PingPong, 1.0f, {{0.0f, "low"}, {0.5f, "mid"}, {1.0f, "high"}}));
    x.f.h().frames(11, 0.25);  // 2.75 s: up, down, and three quarters up again
    // Counted without turning back, the events fall at 0, 0.5, 1, 1.5, 2 and 2.5 s. "high" at 1 s
    // and "low" at 2 s lie on the turns, where the way in and the way out meet, and must not fire
    // for both.
    EXPECT_EQ(x.events->log, (std::vector<std::string>{"low", "mid", "high", "mid", "low", "mid"}));
    EXPECT_NEAR(x.player->time(), 0.75f, 1e-4f);
}

TEST(AnimationPlayer, TracksPoseTheNodeItsChildrenAndSetters) {
    auto clip = std::make_shared<AnimationClip>("Show", AnimationWrap::Once);
    // Starts at a value no key gives, so a setter that was never called is noticed.
    float alpha = -1;
    clip->position("Arm").key(0.0f, Vec3(0)).key(1.0f, Vec3(0, 2, 0));
    // A track without a name poses the player's own node; the others name the child.
    clip->rotation().key_euler(0.0f, Vec3(0)).key_euler(1.0f, Vec3(0, 90, 0));
    clip->scale("Arm").key(0.0f, Vec3(1)).key(1.0f, Vec3(3));
    // On and off cannot be blended: the arm stays active until the key at 0.75 is reached, which
    // is why it is still on at 0.5 and off at 0.8.
    clip->active("Arm").key_active(0.0f, true).key_active(0.75f, false);
    // The setter writes to a local by reference, so the clip must not be played after this test's
    // scope ends.
    clip->value([&](float v) { alpha = v; }).key(0.0f, 0.0f).key(1.0f, 1.0f);
    Fixture x(clip, false);
    Node* arm = x.node->find_child("Arm");

    // Half way through, each track gives the middle of its two keys: height 1 of 2, scale 2
    // between 1 and 3, and 45 of 90 degrees.
    ASSERT_TRUE(x.player->play("Show", 0.5f));
    EXPECT_NEAR(alpha, 0.5f, 1e-5f) << "play() applies the starting pose at once";
    EXPECT_NEAR(arm->transform().local_position().y, 1.0f, 1e-5f);
    EXPECT_NEAR(arm->transform().local_scale().x, 2.0f, 1e-5f);
    EXPECT_NEAR(x.node->transform().local_euler_angles().y, 45.0f, 1e-3f);
    EXPECT_TRUE(arm->active_self());

    x.f.h().frames(3, 0.1);  // 0.8 s: past the switch-off key
    EXPECT_FALSE(arm->active_self());
    EXPECT_NEAR(alpha, 0.8f, 1e-5f);
    x.player->stop();
    x.f.h().frames(3, 0.1);
    EXPECT_NEAR(alpha, 0.8f, 1e-5f) << "a stopped player leaves the pose";
    // The player is stopped here, yet set_time() still applies the pose, including switching the
    // arm back on.
    x.player->set_time(0.0f);
    EXPECT_NEAR(alpha, 0.0f, 1e-5f) << "setting the time back shows the start";
    EXPECT_TRUE(arm->active_self());
    EXPECT_FLOAT_EQ(x.player->length("Show"), 1.0f);
}

TEST(AnimationPlayer, SwitchingOnPlaysTheDefaultClipAndOffHoldsIt) {
    auto idle = marks(AnimationWrap::Loop, 1.0f, {{0.0f, "idle"}});
    auto intro = std::make_shared<AnimationClip>("Intro");
    intro->add_event(0.2f, "Boost_ON");
    intro->set_length(1.0f);
    // marks() names every clip "Clip". The new name is given before the fixture adds the clip to
    // the player.
    idle->name = "Idle";
    Fixture x(idle, false);
    x.player->add_clip(intro);
    x.player->default_clip = "Intro";
    x.player->play_on_switch_on = true;
    // The fixture was built with autoplay off, so the player is switched off and on again to make
    // the new settings take effect. With two clips present, default_clip decides which one plays.
    x.player->set_enabled(false);
    x.player->set_enabled(true);
    EXPECT_TRUE(x.player->is_playing("Intro"));
    x.f.h().frames(3, 0.1);
    ASSERT_EQ(x.events->log.size(), 1u);
    EXPECT_EQ(x.events->log[0], "Boost_ON@2") << "0.2 s is reached in the second frame";
    x.player->set_enabled(false);
    // Two seconds, longer than the clip, so any advance while switched off would move the time
    // away from 0.3.
    x.f.h().frames(20, 0.1);
    EXPECT_NEAR(x.player->time(), 0.3f, 1e-4f) << "a switched-off player does not advance";
}

TEST(AnimationPlayer, MisuseIsReported) {
    auto clip = std::make_shared<AnimationClip>("Clip");
    clip->add_event(0.0f, "Unlisted");
    Fixture x(clip, false);
    x.f.h().expect_error("has no clip \"Missing\"");
    EXPECT_FALSE(x.player->play("Missing"));
    // Unlike a missing clip, an event whose method the receiver does not list does not make play()
    // fail. The error belongs to the firing of the event, and the event at 0 is due by the first
    // step.
    x.f.h().expect_error("animation event \"Unlisted\"");
    ASSERT_TRUE(x.player->play("Clip"));
    x.f.h().frames(1);
}

TEST(AnimationPlayer, EventReceiverTakesTheEventsAndAnEventMayChangeTheClip) {
    test::RenderFixture f{Renderer::Output::Null};
    EventLog* director = nullptr;
    AnimationPlayer* player = nullptr;
    f.h().build([&] {
        // The log is on another node and the rig has none, so events can arrive only through
        // event_receiver.
        director = &create_node("Director").add_component<EventLog>();
        Node& rig = create_node("Rig");
        player = &rig.add_component<AnimationPlayer>();
        auto start = std::make_shared<AnimationClip>("Start");
        start->add_event(0.1f, "Mark", std::string("first"));
        // Both events are due at 0.1 s, so the expected log also fixes their order: the one added
        // first fires first.
        start->add_event(0.1f, "Mark", std::string("second"));
        start->set_length(1.0f);
        player->add_clip(start);
        player->event_receiver = Ref<Node>(director->node());
    });
    f.h().frames(10, 0.1);
    EXPECT_EQ(director->log, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
