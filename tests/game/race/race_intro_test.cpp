// The race intro on small fixtures: the environment by level, the scheme put back to tilt at
// every start, the intro buttons, the glide camera, and the level's shot with its sound and
// close.

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/time.h"
#include "game/common/SavedKeys.h"
#include "game/common/Tags.h"
#include "game/player_car/Control.h"
#include "game/race/CutShotScript.h"
#include "game/race/RandomShots.h"
#include "game/race/ShowAICar.h"
#include "game/race/SmoothMovement.h"
#include "tests/support/harness.h"

namespace {

using engine::Node;
using engine::Vec3;

// Hands back a node already switched off. Checks on such a node therefore see something turn it
// on, and a component added to it waits for the node to be switched on, which the glide test
// relies on for its camera.
Node& off_node(const char* name, Node* parent = nullptr) {
    Node& n = engine::create_node(name, parent);
    n.set_active(false);
    return n;
}

// An intro with its environments, play and intro objects, a skip button, an intro listener and
// a scheme switcher with three panels.
struct Intro {
    /// `saved` are the keys the settings held before the race.
    explicit Intro(int startRace, bool with_control = true,
                   std::initializer_list<std::pair<const char*, int>> saved = {}) {
        // The keys are saved before the scene is built, so components that read them while waking
        // find them in place. The Harness member is constructed before this body runs.
        for (const auto& [k, v] : saved) engine::Prefs::set_int(k, v);
        // A negative number leaves the key absent, while 0 is really written; the two are separate
        // cases in the rows below.
        if (startRace >= 0) engine::Prefs::set_int(keys::StartRace, startRace);
        h.build([&] {
            Node& root = engine::create_node("Race Intro");
            intro = &root.add_component<CutShotScript>();
            intro->desertObj = desert = &off_node("Desert");
            intro->nightObj = night = &off_node("Night");
            intro->cityObj = city = &off_node("City");
            intro->playScene = play = &off_node("Play");
            intro->cutShotScene = scene = &engine::create_node("Cut Shot Scene");
            intro->skipBtn = skip = &engine::create_node("Skip", scene);
            intro->controlSelection = choice = &engine::create_node("Choice", scene);
            Node& ears = engine::create_node("Intro Listener");
            ears.set_tag(tags::SoundListener);
            listener = &ears.add_component<engine::AudioListener>();
            // Leaves the build step early, so the intro's controller is never assigned and control
            // stays null. A test that passes false must not touch f.control.
            if (!with_control) return;
            Node& panel_root = engine::create_node("Controls");
            control = &panel_root.add_component<Control>();
            for (const char* name : {"Wheel", "Tilt", "Buttons"}) {
                // Two separate nodes share each name, one per list. Both lists keep the order
                // wheel 0, tilt 1, buttons 2, and the panel checks index by it.
                control->ControlGUI.emplace_back(&engine::create_node(name, &panel_root));
                control->CB.emplace_back(&engine::create_node(name, &panel_root));
            }
            intro->controller = control;
        });
    }
    // Packs the three keys into one number: 1,0,0 reads 100, 0,1,0 reads 10 and 0,0,1 reads 1. A
    // missing key counts as -1, so it can't pass for a saved 0: 0,1 and a missing third key give
    // 9, not 10.
    int scheme() const {
        return engine::Prefs::get_int(keys::Control1, -1) * 100 +
               engine::Prefs::get_int(keys::Control2, -1) * 10 +
               engine::Prefs::get_int(keys::Control3, -1);
    }
    test::Harness h;
    CutShotScript* intro = nullptr;
    Control* control = nullptr;
    engine::AudioListener* listener = nullptr;
    Node *desert = nullptr, *night = nullptr, *city = nullptr, *play = nullptr, *scene = nullptr,
         *skip = nullptr, *choice = nullptr;
};

TEST(RaceIntro, EnvironmentFollowsTheLevel) {
    struct Row {
        int startRace;  // -1: the key is absent
        CutShotScript::Environment expected;
    };
    using E = CutShotScript::Environment;
    // 0, 16 and a missing key expect the city just as level 5 does, so exactly one environment
    // shows in every row, even for numbers at the edges.
    const Row rows[] = {{5, E::City},  {14, E::Night}, {13, E::Desert}, {0, E::City},
                        {16, E::City}, {-1, E::City},  {1, E::Night},   {3, E::Desert}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.startRace);
        Intro f(r.startRace);
        f.h.frames(1);
        EXPECT_EQ(f.desert->active_self(), r.expected == E::Desert);
        EXPECT_EQ(f.night->active_self(), r.expected == E::Night);
        EXPECT_EQ(f.city->active_self(), r.expected == E::City);
    }
}

TEST(RaceIntro, EndsAtOnceAndPutsTheSchemeBackToTilt) {
    // The settings held the steering wheel.
    Intro f(7, true, {{keys::Control1, 1}, {keys::Control2, 0}, {keys::Control3, 0}});
    // Confirms that building the scene left the wheel scheme alone, so the 10 read two frames
    // later is a change made by the intro's end.
    ASSERT_EQ(f.scheme(), 100);
    f.h.frames(1);
    EXPECT_EQ(f.h.pref_int(keys::Tutorial), 1);
    EXPECT_EQ(CutShotScript::currentShot, 1);
    EXPECT_TRUE(f.scene->active_self()) << "the intro ends on the frame after its first";
    f.h.frames(1);
    EXPECT_EQ(f.scheme(), 10) << "Control1 0, Control2 1, Control3 0";
    EXPECT_TRUE(f.play->active_self());
    EXPECT_FALSE(f.scene->active_self());
    EXPECT_FALSE(f.listener->enabled());
    // The switcher applied the tilt scheme: its panel alone shows.
    EXPECT_FALSE(f.control->ControlGUI[0]->active_self());
    EXPECT_TRUE(f.control->ControlGUI[1]->active_self());
    EXPECT_FALSE(f.control->ControlGUI[2]->active_self());
    EXPECT_FALSE(f.control->Control_Change);
}

// Only Control3 is saved, so scheme() starts at -100 - 10 + 1 = -109. Reaching 10 takes a write to
// all three keys, and the intro has to get there and open the play objects with no controller set.
TEST(RaceIntro, WithoutASchemeSwitcherTheKeysAreStillSaved) {
    Intro f(2, false, {{keys::Control3, 1}});
    f.h.frames(3);
    EXPECT_EQ(f.scheme(), 10);
    EXPECT_TRUE(f.play->active_self());
}

TEST(RaceIntro, Buttons) {
    struct Row {
        const char* button;
        int scheme;  // Control1 Control2 Control3 as digits
    };
    const Row rows[] = {{"setTouchBtn", 10}, {"setButtonBtn", 1}, {"setSteeringBtn", 100}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        Intro f(4);
        // Two frames let the intro end by itself and save tilt first; otherwise that ending could
        // overwrite the button's choice. The touch row then picks the scheme already in force,
        // while the other two must replace it.
        f.h.frames(2);
        f.intro->invoke(r.button);
        EXPECT_EQ(f.scheme(), r.scheme);
        // Turns the digits into a panel index: 100 gives 0, 10 gives 1 and 1 gives 2. No frame
        // runs after the button, so the panels must have switched within the call.
        const int panel = r.scheme == 100 ? 0 : r.scheme == 10 ? 1 : 2;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(f.control->ControlGUI[static_cast<std::size_t>(i)]->active_self(),
                      i == panel);
    }

    // Skip, before the intro has ended itself: play on, intro and skip off, nothing pending.
    {
        Intro f(4);
        // Called without running a frame first, so the intro's own ending on its second frame
        // can't be what produces these results.
        f.intro->skipStart();
        EXPECT_TRUE(f.play->active_self());
        EXPECT_FALSE(f.scene->active_self());
        // active_self reads the node's own switch, not its parent's. Skip sits under the intro
        // scene, so hiding the scene alone would leave this true.
        EXPECT_FALSE(f.skip->active_self());
        EXPECT_FALSE(f.listener->enabled());
        EXPECT_EQ(f.h.pref_int(keys::Tutorial), 1);
    }
    // Start game: play on and skip off, the intro scene left as it is.
    {
        Intro f(4);
        f.intro->startGame();
        EXPECT_TRUE(f.play->active_self());
        EXPECT_FALSE(f.skip->active_self());
        EXPECT_TRUE(f.scene->active_self());
    }
    // Next: the choice panel goes and the intro ends, on tilt.
    {
        // Starts from the buttons scheme, so the 10 at the end shows that this way out of the
        // intro also saves tilt, without waiting for a frame.
        Intro f(4, true, {{keys::Control3, 1}});
        f.intro->playNextAnimation();
        EXPECT_FALSE(f.choice->active_self());
        EXPECT_FALSE(f.scene->active_self());
        EXPECT_EQ(f.scheme(), 10);
    }
}

TEST(RaceIntro, GlideClosesAShareOfTheWayEachFrameAndJumpsBackWhenOff) {
    test::Harness h;
    engine::Prefs::set_int(keys::StartRace, 2);
    SmoothMovement* glide = nullptr;
    Node *cam = nullptr, *title1 = nullptr, *title2 = nullptr, *bars = nullptr;
    h.build([&] {
        Node& target = engine::create_node("Target");
        target.transform().set_local_position({10, 0, 0});
        target.transform().set_local_euler_angles({0, 90, 0});
        cam = &off_node("Camera");
        cam->transform().set_position({0, 0, 0});
        glide = &cam->add_component<SmoothMovement>();
        glide->TargetPoint = &target;
        title1 = &off_node("Title 1");
        title2 = &off_node("Title 2");
        bars = &off_node("Bars");
        glide->levels = {title1, title2};
        glide->hideImage = bars;
    });
    // The component was added while the camera was off, so its start-up work happens here, after
    // the target, titles and hide image are assigned. The titles are checked before any frame
    // runs: StartRace 2 picks index 1.
    cam->set_active(true);
    EXPECT_TRUE(glide->IsAnim);
    EXPECT_FALSE(title1->active_self());
    EXPECT_TRUE(title2->active_self()) << "level 2's entry";
    h.frames(1);
    // 1.5 x 1/60 of the way: 0.25 m.
    EXPECT_NEAR(cam->transform().position().x, 0.25f, 1e-4f);
    // Each frame leaves 0.975 of the remaining way. After 151 frames about 2% is left, so x is
    // near 9.78, and the same share of the 90 degree turn leaves about 2 degrees, inside the
    // tolerance of 3.
    h.seconds(2.5);
    const float x = cam->transform().position().x;
    EXPECT_GT(x, 9.5f);
    EXPECT_LT(x, 10.0f) << "it never quite arrives";
    EXPECT_NEAR(cam->transform().local_euler_angles().y, 90, 3);
    // About 2.52 s have passed here, and the next 0.6 s carry the clock to about 3.12 s, past the
    // 3 s mark.
    EXPECT_FALSE(bars->active_self());
    h.seconds(0.6);
    EXPECT_TRUE(bars->active_self()) << "the hide image comes on after 3 s";
    // Time stands still, so does the glide.
    cam->set_active(false);
    // Both effects come with the switch-off itself, no frame between: the flag drops and the
    // camera is back where it stood before the glide.
    EXPECT_FALSE(glide->IsAnim);
    EXPECT_EQ(cam->transform().position(), Vec3(0, 0, 0));
}

TEST(RaceIntro, LevelShotPlaysItsSoundAt3sAndClosesAt6s) {
    struct Row {
        int startRace;
        int shown;  // -1: no view
    };
    // Levels count from 1 and views from 0, so level 3 shows index 2 and level 15 the last one,
    // 14. Levels 0 and 16 fall outside the list and must hide every view.
    const Row rows[] = {{3, 2}, {1, 0}, {15, 14}, {0, -1}, {16, -1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.startRace);
        test::Harness h;
        engine::Prefs::set_int(keys::StartRace, r.startRace);
        RandomShots* shots = nullptr;
        engine::AudioSource* sound = nullptr;
        Node* effects = nullptr;
        h.build([&] {
            Node& n = engine::create_node("Intro Shots");
            shots = &n.add_component<RandomShots>();
            sound = &n.add_component<engine::AudioSource>();
            sound->set_clip(engine::clip_synth::click("Sting"));
            // With play on wake off, the sound can only start because something asks for it. A
            // looping source doesn't stop when its clip runs out, so the later check doesn't hang
            // on the clip's length.
            sound->set_play_on_wake(false);
            sound->set_loop(true);
            for (int i = 0; i < 15; ++i)
                shots->views.emplace_back(
                    &engine::create_node("View " + std::to_string(i + 1), &n));
            effects = &engine::create_node("Effects");
            shots->camEffects = effects;
        });
        h.frames(1);
        for (int i = 0; i < 15; ++i)
            EXPECT_EQ(shots->views[static_cast<std::size_t>(i)]->active_self(), i == r.shown);
        EXPECT_FALSE(effects->active_self());
        // The first frame plus 2.9 s makes about 2.92 s, still silent; 0.2 s more gives 3.12 s,
        // and the last 2.95 s reach 6.07 s. Each check sits close to its mark, so a shift of a few
        // tenths of a second fails.
        h.seconds(2.9);
        EXPECT_FALSE(sound->is_playing());
        h.seconds(0.2);
        EXPECT_TRUE(sound->is_playing());
        EXPECT_TRUE(shots->node().active_self());
        h.seconds(2.95);
        EXPECT_FALSE(shots->node().active_self()) << "closed 6 s after its first frame";
    }
}

TEST(RaceIntro, OpponentShowcaseOfTheLevel) {
    struct Row {
        int startRace;  // -1: absent (reads 1)
        int shown;
    };
    // Level 2 shows index 1. A missing key reads as level 1 and shows index 0, unlike a saved 0,
    // which shows nothing; 9 lies past the three sets. The row after 2 also needs a new Harness to
    // start without the key.
    const Row rows[] = {{2, 1}, {-1, 0}, {0, -1}, {9, -1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.startRace);
        test::Harness h;
        if (r.startRace >= 0) engine::Prefs::set_int(keys::StartRace, r.startRace);
        std::vector<Node*> sets;
        h.build([&] {
            Node& n = engine::create_node("Showcase");
            auto& show = n.add_component<ShowAICar>();
            for (int i = 0; i < 3; ++i) {
                sets.push_back(&off_node("Set", &n));
                show.levels.emplace_back(sets.back());
            }
        });
        // No frame is run, so the choice must be made while the scene is being built.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(sets[static_cast<std::size_t>(i)]->active_self(), i == r.shown);
    }
}

}  // namespace
