// The race clock, the checkpoint trial, the fence countdown and the count-up clocks, driven on
// the virtual clock in quarter-second frames so every tick lands on a frame.

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animation_player.h"
#include "engine/ui/text.h"
#include "game/race/AnimateTesture.h"
#include "game/race/CheckPointsCalculation.h"
#include "game/race/CheckPoints_Time.h"
#include "game/race/CheckPoints_Time_C10.h"
#include "game/race/ClockTick.h"
#include "game/race/CountUpClocks.h"
#include "game/race/GameTime.h"
#include "tests/support/harness.h"

using engine::Node;
using engine::Text;

namespace {

// A quarter is exact in binary floating point, so four frames add up to one second with no
// rounding drift, however many ticks a test runs. A step such as 0.1 would let the sum slip and
// could move a tick to the next frame.
constexpr double kFrame = 0.25;

// Runs `n` one-second ticks of every clock.
void ticks(test::Harness& h, int n) { h.frames(4 * n, kFrame); }

Node& shown(const char* name) { return engine::create_node(name); }
// Panels that a loss or a checkpoint should open start switched off, so finding one active later
// proves that the clock opened it.
Node& hidden(const char* name) {
    Node& n = engine::create_node(name);
    n.set_active(false);
    return n;
}
Text& text(const char* name, Node* parent = nullptr) {
    return engine::create_node(name, parent).add_component<Text>();
}

// A clock text under a node whose animator pulses it.
struct PulsedText {
    // The animator starts disabled and does not play by itself, so a test that finds it enabled or
    // playing sees the work of a clock or a checkpoint. The clip lasts one second, which makes its
    // normalized time equal to its time in seconds.
    Node* holder = nullptr;
    engine::AnimationPlayer* pulse = nullptr;
    Text* display = nullptr;
    PulsedText() {
        holder = &engine::create_node("ClockPulse");
        pulse = &holder->add_component<engine::AnimationPlayer>();
        auto clip = std::make_shared<engine::AnimationClip>("time_animation");
        clip->set_length(1);
        pulse->add_clip(clip);
        pulse->play_on_switch_on = false;
        pulse->set_enabled(false);
        display = &text("Time", holder);
    }
};

}  // namespace

TEST(ClockText, MinutesAndSecondsTwoDigitsEachTheSignInFront) {
    // 150 splits into 2 * 60 + 30, and 61 into 60 + 1. For -1 the minutes stay "00" and the sign
    // goes in front of the padded seconds, a text the race clock really shows when it counts past
    // zero.
    const std::pair<int, const char*> cases[] = {
        {150, "02:30"}, {61, "01:01"}, {9, "00:09"}, {-1, "00:-01"}, {0, "00:00"}};
    for (const auto& [count, expected] : cases)
        EXPECT_EQ(clock_tick::TimeText(count), expected) << count;
}

TEST(GameTime, LosesOnceAtTheHundredAndFiftySecondTickAndEmptiesItsInstance) {
    test::Harness h(test::no_content());
    GameTime* clock = nullptr;
    Text *display = nullptr, *complete = nullptr;
    Node *over = nullptr, *loss = nullptr, *win = nullptr, *controls = nullptr, *track = nullptr;
    EXPECT_EQ(GameTime::ElapsedSeconds(), 0);  // no clock: readers see none
    h.build([&] {
        Node& n = engine::create_node("Clock");
        clock = &n.add_component<GameTime>();
        display = &text("Display");
        complete = &text("Complete");
        over = &hidden("GameOver");
        loss = &hidden("Lose");
        win = &shown("WinPanel");
        controls = &shown("Controls");
        track = &shown("Track");
        clock->DisplayTime = display;
        clock->LevelComplete_Text = complete;
        clock->GameOverPanel = over;
        clock->loosPanel = loss;
        clock->winPanel = win;
        clock->ControlButtons = controls;
        clock->Track1 = track;
    });
    ticks(h, 1);
    // The first tick shows the full 150 seconds, so after n ticks the text stands for 151 - n:
    // tick 150 gives "00:01" and tick 151 gives "00:00".
    EXPECT_EQ(display->text, "02:30");
    EXPECT_EQ(GameTime::timeInstance.get(), clock);
    ticks(h, 149);
    EXPECT_EQ(display->text, "00:01");
    EXPECT_EQ(GameTime::ElapsedSeconds(), 150);
    ticks(h, 1);
    EXPECT_EQ(display->text, "00:00");
    EXPECT_FALSE(over->active_self());
    EXPECT_FLOAT_EQ(engine::Time::time_scale(), 1);
    // This is tick 152. Showing "00:00" is not yet a loss; it comes with the tick that takes the
    // text below zero.
    ticks(h, 1);
    EXPECT_EQ(display->text, "00:-01");
    EXPECT_TRUE(over->active_self());
    EXPECT_TRUE(loss->active_self());
    EXPECT_FALSE(win->active_self());
    EXPECT_FALSE(controls->active_self());
    EXPECT_FALSE(track->active_self());
    EXPECT_EQ(complete->text, "YOU LOSE");
    EXPECT_FALSE(AnimateTesture::isMove);  // the road stops with the loss
    EXPECT_TRUE(engine::AudioListener::paused());
    EXPECT_FLOAT_EQ(engine::Time::time_scale(), 0);

    // Once: time running again, the clock counts on without a second loss.
    complete->text = "";
    // The loss left the time scale at 0, so time has to be started again before more ticks can
    // count. The text was emptied first because a second loss would write "YOU LOSE" into it
    // again.
    engine::Time::set_time_scale(1);
    ticks(h, 3);
    EXPECT_EQ(complete->text, "");
    EXPECT_FLOAT_EQ(engine::Time::time_scale(), 1);

    // The count had gone well past 150, so a 0 from ElapsedSeconds shows that it depends on a live
    // instance and keeps nothing from the destroyed clock.
    engine::destroy(clock->node());
    h.frames(1);
    EXPECT_FALSE(GameTime::timeInstance);
    EXPECT_EQ(GameTime::ElapsedSeconds(), 0);
}

namespace {

// The scene shared by the two trial tests. The time member has its own constructor, so its nodes
// are made before the constructor body calls build; the harness must therefore exist before a
// Trial is declared.
struct Trial {
    CheckPoints_Time* clock = nullptr;
    PulsedText time;
    Text *name = nullptr, *loose = nullptr, *complete = nullptr;
    Node *over = nullptr, *car = nullptr, *camera = nullptr, *controls = nullptr;
    CheckPointsCalculation* first = nullptr;
    Node *first_node = nullptr, *second_node = nullptr, *banner = nullptr;
    engine::Collider* player = nullptr;

    explicit Trial(test::Harness& h) {
        h.build([&] {
            Node& n = engine::create_node("Timer");
            clock = &n.add_component<CheckPoints_Time>();
            name = &text("Name");
            loose = &text("Loose");
            complete = &text("Complete");
            over = &hidden("GameOver");
            car = &shown("Varnok");
            car->set_tag("Player");
            Node& body = engine::create_node("Body", car);
            // The tag is on the car and the collider on its child, so the contact handed to a
            // checkpoint comes from a node that does not carry the "Player" tag itself.
            player = &body.add_component<engine::BoxCollider>();
            camera = &hidden("Camera");
            controls = &shown("Controls");
            clock->DisplayTime = time.display;
            clock->Name = name;
            clock->Loose = loose;
            clock->Level_Complete_Text = complete;
            clock->GameOver = over;
            clock->Varnok = car;
            clock->Olvex_Camera = camera;
            clock->controlBtn = controls;
            clock->Lose = &hidden("LoseRow");
            clock->Win = &shown("WinRow");
            banner = &shown("Banner");
            first_node = &engine::create_node("CheckPoint1");
            second_node = &hidden("CheckPoint2");
            first = &first_node->add_component<CheckPointsCalculation>();
            first->Show = "1/5";
            // The text hangs under the banner, so hiding the banner hides it too.
            first->ShowCheckPoints = &text("BannerText", banner);
            first->CheckPoint_Show = banner;
            first->Timer = &n;
            first->displayTime = time.holder;
            first->Current_CheckPoint = first_node;
            first->Next_CheckPoint = second_node;
        });
    }
};

}  // namespace

// The trial starts at 25 seconds: 16 ticks leave 9, and the checkpoint adds 25 to make 34.
TEST(CheckPointTrial, ACheckpointAtNineSecondsPaysOnceAndPulsesFromNinetyPercent) {
    test::Harness h(test::no_content());
    Trial t(h);
    ticks(h, 2);
    EXPECT_FALSE(t.banner->active_self());  // the banner hides a second after the start
    ticks(h, 14);
    ASSERT_EQ(t.clock->Seconds, 9);
    EXPECT_EQ(t.time.display->color, clock_tick::kRed);
    EXPECT_TRUE(t.time.pulse->enabled());

    t.first->on_trigger_begin(*t.player);
    EXPECT_EQ(t.clock->Seconds, 34);
    EXPECT_TRUE(t.banner->active_self());
    EXPECT_EQ(t.first->ShowCheckPoints->text, "1/5");
    EXPECT_TRUE(t.time.pulse->is_playing("time_animation"));
    // On the one-second clip this is 0.9 s in.
    EXPECT_NEAR(t.time.pulse->normalized_time(), 0.9f, 1e-3);
    EXPECT_FALSE(t.first_node->active_self());
    EXPECT_TRUE(t.second_node->active_self());
    h.frames(1, kFrame);
    EXPECT_EQ(t.time.display->color, clock_tick::kWhite);

    // A second pass of the same checkpoint pays nothing.
    t.first_node->set_active(true);
    // The first contact switched this node off, hence the reactivation. Only one quarter-second
    // frame has passed since the payment, too little for a tick, so 34 means nothing was added; a
    // second payment would give 59.
    t.first->on_trigger_begin(*t.player);
    EXPECT_EQ(t.clock->Seconds, 34);

    h.seconds(2.25, kFrame);
    EXPECT_FALSE(t.banner->active_self());
    EXPECT_FALSE(t.time.pulse->enabled());
    EXPECT_FLOAT_EQ(t.time.pulse->time(), 0);
}

// From 25 seconds, 24 ticks leave 1 and the next one reaches 0, which already loses here, while
// the race clock waits until it is below zero.
TEST(CheckPointTrial, AtZeroTheLossRunsOnceAndTheCountGoesOn) {
    test::Harness h(test::no_content());
    Trial t(h);
    ticks(h, 24);
    EXPECT_FALSE(t.over->active_self());
    ticks(h, 1);
    EXPECT_EQ(t.clock->Seconds, 0);
    EXPECT_TRUE(t.over->active_self());
    EXPECT_EQ(t.complete->text, "You   Lose");
    EXPECT_EQ(t.name->text, "You");
    EXPECT_EQ(t.loose->color, clock_tick::kYellow);
    EXPECT_FALSE(t.car->active_self());
    EXPECT_TRUE(t.camera->active_self());
    EXPECT_FALSE(t.controls->active_self());
    EXPECT_FALSE(t.time.pulse->enabled());
    // The panel is closed by hand so that a repeated loss would show by opening it again. The
    // ticks need no change of time scale, because this loss leaves time running.
    t.over->set_active(false);
    ticks(h, 2);
    EXPECT_EQ(t.clock->Seconds, -2);
    EXPECT_FALSE(t.over->active_self());
}

TEST(FenceCountdown, TheFenceLimitLosesAtOnceAndTheCountdownsEndLosesOnceMore) {
    test::Harness h(test::no_content());
    CheckPoints_Time_C10* clock = nullptr;
    CompleteTime* lap = nullptr;
    Node *over = nullptr, *controls = nullptr, *map = nullptr;
    Text* display = nullptr;
    CheckPoints_Time_C10::Check_GameOver = true;  // left from an earlier race
    h.build([&] {
        Node& n = engine::create_node("Fence");
        clock = &n.add_component<CheckPoints_Time_C10>();
        lap = &n.add_component<CompleteTime>();
        lap->DisplayTime = &text("Lap");
        over = &hidden("GameOver");
        controls = &shown("Controls");
        map = &shown("Map");
        display = &text("Display");
        clock->GameOver = over;
        clock->controllerBtn = controls;
        clock->mapObj = map;
        clock->DisplayTime = display;
    });
    ticks(h, 5);
    EXPECT_FALSE(over->active_self());  // the start cleared the old flag
    // The lap clock writes its text before it adds the second, so the text is one behind the
    // count: 5 seconds counted, "00:04" shown.
    EXPECT_EQ(lap->Seconds, 5);
    EXPECT_EQ(lap->DisplayTime->text, "00:04");
    EXPECT_EQ(h.pref_int("deathCount"), 1);

    // A single frame is enough: the flag is acted on between ticks. The loss also clears it, so
    // later frames do not lose again over the same fence.
    CheckPoints_Time_C10::Check_GameOver = true;
    h.frames(1, kFrame);
    EXPECT_TRUE(over->active_self());
    EXPECT_FALSE(controls->active_self());
    EXPECT_FALSE(map->active_self());
    EXPECT_FALSE(lap->enabled());
    EXPECT_FALSE(CheckPoints_Time_C10::Check_GameOver);

    over->set_active(false);
    ticks(h, 14);
    // The fence loss stopped the lap clock but not this countdown: 5 + 14 ticks from 25 leave 6.
    // Six more reach 0 and bring the second loss, and the two after that bring none.
    EXPECT_EQ(clock->Seconds, 6);
    EXPECT_EQ(display->color, clock_tick::kRed);
    EXPECT_FALSE(over->active_self());
    ticks(h, 6);
    EXPECT_TRUE(over->active_self());
    over->set_active(false);
    ticks(h, 2);
    EXPECT_FALSE(over->active_self());
    EXPECT_EQ(clock->Seconds, -2);
}

TEST(CountUpClocks, SharedCountsAndShownCounts) {
    test::Harness h(test::no_content());
    AITime5* shown_clock = nullptr;
    h.build([&] {
        Node& n = engine::create_node("Clocks");
        n.add_component<AITime2>();
        n.add_component<PlayerTime>();
        shown_clock = &n.add_component<AITime5>();
        shown_clock->DisplayTime = &text("Shown");
    });
    // If the scale stayed at one half, the 61 seconds below would count only about 30.
    engine::Time::set_time_scale(0.5f);
    h.frames(1, kFrame);
    EXPECT_FLOAT_EQ(engine::Time::time_scale(), 1);  // the opponents' clocks run the race
    ticks(h, 61);
    EXPECT_EQ(AITime2::Seconds, 61);
    EXPECT_EQ(PlayerTime::Seconds, 61);
    // No AITime3 was added, so its shared count stays 0 and shows that each kind keeps a count of
    // its own.
    EXPECT_EQ(AITime3::Seconds, 0);
    EXPECT_EQ(shown_clock->Seconds, 61);
    // Again the text trails the count by one: 61 counted, 60 seconds shown as "01:00".
    EXPECT_EQ(shown_clock->DisplayTime->text, "01:00");
}
