// The control tutorial as a fresh install meets it in the race scene, in each scheme: the
// message, the scheme choice, each control glowing in turn until its press (or its "next"
// button), the closing text and the reload into the career. Then the full control set once the
// tutorial is done, and the instruction carousel's timings, on small fixtures.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/front_end/SteerTutorial.h"
#include "game/front_end/TutorialCode.h"
#include "game/front_end/TutorialScript.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/race/ButtonsCode.h"
#include "tests/game/race/race_fixture.h"

using engine::Prefs;
using test::RaceRun;

namespace {

// The glow is taken to be the control's last child, so a control that gains another child after it
// would be misread. A null reference, a control that is switched off or one without children
// counts as not glowing. Only the nodes' own flags are read, so a hidden parent makes no
// difference.
bool glowing(const engine::Ref<engine::Node>& control) {
    return control && control->active_self() && control->child_count() > 0 &&
           control->child(control->child_count() - 1)->active_self();
}

// The one glowing entry of `list`, or -1.
int glowing_entry(const std::vector<engine::Ref<engine::Node>>& list) {
    // The first glowing entry sets the index, and a second turns it into -2, where it stays
    // however many follow. With entries 0 and 2 glowing the result goes -1, 0, -2, so it can't be
    // mistaken for a single glowing control.
    int found = -1;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (glowing(list[i])) found = found == -1 ? static_cast<int>(i) : -2;
    return found;
}

// Runs frames until entry `i` of `list` glows, at most `limit` seconds; false if it never does.
bool wait_for_glow(RaceRun& run, const std::vector<engine::Ref<engine::Node>>& list, int i,
                   double limit = 6) {
    // The limit counts frames at 1/60 s each, about 360 for the default 6 s, and not game time.
    // That way the wait still ends when the tutorial has set the time scale to 0. The list is
    // checked before each frame, so a control that already glows costs none.
    for (double t = 0; t < limit; t += 1.0 / 60) {
        if (glowing_entry(list) == i) return true;
        run.h.frames(1);
    }
    return false;
}

std::string message_text(const TutorialScript& t) {
    // The message node must have its text as first child; neither the child nor its component is
    // checked here.
    return t.massage->child(0)->get_component<engine::Text>()->text;
}

}  // namespace

TEST(Tutorial, EachSchemeAdvancesByItsControlsAndReloadsIntoTheCareer) {
    struct Case {
        const char* choice;
        int type;
        // What the player presses at each step: the glowing pedal, or the step's "next" button
        // (the wheel, the tilt, and a brake, which cuts itself off below 35 km/h).
        std::vector<const char*> presses;
        // The time scale while a control waits for its press: half speed for the buttons, a full
        // stop for the wheel and the tilt.
        float waiting_scale;
        const char* closing;
        // Seconds that the closing text stays up before the reload. With 0 the reload comes at
        // once and the test skips the check of the text.
        double reload_after;
        // With no value, `StartRace` isn't written at all, as on a fresh install.
        std::optional<int> start_race;
        const char* career_level;
    };
    // The `StartRace` values cover three outcomes: a missing key and 16 both end in race 1,
    // "Challenge 1", while 7 is kept and opens "Level 7".
    const Case cases[] = {
        {"Choose Buttons",
         1,
         {"Left", "Right", "Brake", "NOS", "Handbrake"},
         0.5f,
         "Now you are Perfect! Let's Start Race",
         4,
         std::nullopt,
         "Challenge 1"},
        {"Choose Wheel",
         2,
         {"Tutorial Next", "Tutorial Next", "NOS", "Handbrake"},
         0,
         "Tutorial Complete Let's Start Race",
         0,
         16,
         "Challenge 1"},
        {"Choose Tilt",
         3,
         {"Tutorial Next", "Tutorial Next", "NOS", "Handbrake"},
         0,
         "Tutorial Complete Let's Start Race",
         0,
         7,
         "Level 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        std::map<std::string, int> keys;
        if (c.start_race) keys["StartRace"] = *c.start_race;
        RaceRun run(keys, 2);
        // The flag is static and the previous case left it true. Clearing it lets the check after
        // the last step prove that this run set it.
        ButtonsCode::isLevelReStart = false;
        auto* t = engine::find_first<TutorialScript>();
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(RaceRun::shown("Message"));
        run.h.seconds(4.1);
        EXPECT_FALSE(RaceRun::shown("Message"));
        EXPECT_TRUE(RaceRun::shown("Control Dialog"));
        EXPECT_FLOAT_EQ(engine::Time::time_scale(), 0.5f);
        run.click(c.choice);
        EXPECT_FALSE(RaceRun::shown("Control Dialog"));
        EXPECT_EQ(t->controlType, c.type);
        // The list of the chosen scheme drives the loop below, in the order in which its controls
        // are taught.
        const auto& list = c.type == 1   ? t->btnGUIControl
                           : c.type == 2 ? t->steeringControl
                                         : t->tiltControl;
        // One press per control is required, because the same index is used for both lists below.
        ASSERT_EQ(list.size(), c.presses.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            SCOPED_TRACE(i);
            // A control must be the only one glowing before it is pressed. If the wait runs out,
            // the test stops here, since the later presses would make no sense.
            ASSERT_TRUE(wait_for_glow(run, list, static_cast<int>(i)));
            EXPECT_FLOAT_EQ(engine::Time::time_scale(), c.waiting_scale);
            EXPECT_TRUE(RaceRun::on("Back Stage"));
            if (c.type == 1 && i == 0) {
                // A pedal without its glow does nothing.
                run.click("Right");
                run.h.seconds(2);
                // "Right" is the second control, so pressing it early must leave entry 0 glowing.
                // `currentControl` is already 1 at this point: it names the next entry to light,
                // not the one that glows.
                EXPECT_EQ(glowing_entry(list), 0);
                EXPECT_EQ(TutorialScript::currentControl, 1);
            }
            run.click(c.presses[i]);
        }
        // The car is the player's since the start chain's T2.
        EXPECT_TRUE(ButtonsCode::playerCarControl);
        // Waits just past the end of the last step, which comes sooner for the buttons (about 1 s)
        // than for the wheel and the tilt (about 2 s).
        run.h.seconds(c.type == 1 ? 1.05 : 2.05);
        EXPECT_EQ(run.h.pref_int("EndTutorial"), 1);
        EXPECT_TRUE(ButtonsCode::isLevelReStart);
        if (c.reload_after > 0) {
            EXPECT_EQ(message_text(*t), c.closing);
            EXPECT_EQ(RaceRun::active_level(), "Tutorial Level");
            run.h.seconds(c.reload_after);
        }
        // A few spare frames let the reloaded scene come in before its level is read.
        run.h.frames(3);
        EXPECT_EQ(RaceRun::active_level(), c.career_level);
        // An empty optional never equals 7, so the case without the key expects 1, as does the one
        // with 16.
        EXPECT_EQ(run.h.pref_int("StartRace"), c.start_race == 7 ? 7 : 1);
    }
}

namespace {

// A director with three lists of two controls, each with its glow, and one other object.
struct FullGui {
    TutorialScript* t = nullptr;
    std::vector<engine::Node*> btn, steer, tilt;
    engine::Node* other = nullptr;
    explicit FullGui(test::Harness& h) {
        h.build([&] {
            auto control = [](const std::string& name, std::vector<engine::Node*>& out,
                              std::vector<engine::Ref<engine::Node>>& list) {
                // The glow is created last, which makes it child 1 and the last child. The control
                // is switched off but its children keep their own flags on, so a test can tell
                // whether the director touched the glow.
                engine::Node& n = engine::create_node(name);
                engine::create_node("Label", &n);
                engine::create_node("Glow", &n);
                n.set_active(false);
                out.push_back(&n);
                // Each node goes into two lists: the director's references, and plain pointers
                // that the test uses to look at the same nodes.
                list.emplace_back(&n);
            };
            engine::Node& d = engine::create_node("Director");
            t = &d.add_component<TutorialScript>();
            for (int i = 0; i < 2; ++i) {
                control("Btn " + std::to_string(i), btn, t->btnGUIControl);
                control("Steer " + std::to_string(i), steer, t->steeringControl);
                control("Tilt " + std::to_string(i), tilt, t->tiltControl);
            }
            other = &engine::create_node("Other");
            other->set_active(false);
            t->otherGUI.emplace_back(other);
        });
    }
};

}  // namespace

TEST(Tutorial, OnceDoneTheDirectorShowsTheFullControlSetOfTheSavedKeys) {
    struct Case {
        std::map<std::string, int> keys;
        const char* list;  // "" for none
    };
    // A missing `Control2` counts as set, so an empty store gives the wheel. `Control1` wins over
    // that default, as the second case leaves `Control2` out and still gets the buttons. The tilt
    // case has to write `Control2` as 0 for `Control3` to count, and a 0 there with nothing else
    // set shows no list.
    const Case cases[] = {
        {{}, "steer"},
        {{{"Control1", 1}}, "btn"},
        {{{"Control2", 1}}, "steer"},
        {{{"Control2", 0}, {"Control3", 1}}, "tilt"},
        {{{"Control2", 0}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        test::Harness h;
        // The director must find this key when it starts, or it would begin the tutorial instead
        // of showing the full set.
        Prefs::set_int("EndTutorial", 1);
        for (const auto& [k, v] : c.keys) Prefs::set_int(k, v);
        FullGui f(h);
        h.frames(1);
        EXPECT_FALSE(f.t->node().active_self()) << "the director hides itself";
        for (const auto& [name, nodes] :
             {std::pair{"btn", f.btn}, std::pair{"steer", f.steer}, std::pair{"tilt", f.tilt}})
            for (engine::Node* n : nodes) {
                // Converted to a string first, because comparing two character pointers would
                // compare addresses and not text.
                const bool chosen = std::string(c.list) == name;
                EXPECT_EQ(n->active_self(), chosen) << n->name();
                // The fixture's glows start on: the chosen list's are switched off.
                EXPECT_EQ(n->child(1)->active_self(), !chosen) << n->name();
            }
        // The other objects come on with whichever list is chosen and stay hidden when there is
        // none.
        EXPECT_EQ(f.other->active_self(), std::string(c.list) != "");
    }
}

TEST(Tutorial, TheCarouselShowsEachPictureInTurnThenTheEndCardUntilClosed) {
    test::Harness h;
    TutorialCode* code = nullptr;
    std::vector<engine::Node*> pictures;
    engine::Node* end = nullptr;
    engine::Node* panel = nullptr;
    h.build([&] {
        panel = &engine::create_node("Instructions");
        engine::Node& n = engine::create_node("Carousel", panel);
        code = &n.add_component<TutorialCode>();
        for (int i = 0; i < 3; ++i) {
            pictures.push_back(&engine::create_node("Picture " + std::to_string(i), &n));
            code->tiltControls.emplace_back(pictures.back());
        }
        end = &engine::create_node("End", &n);
        end->set_active(false);
        code->endDialog = end;
    });
    code->tiltContro();
    // One digit per picture, then "E" or "-" for the end card: "010-" means that only the second
    // picture is up.
    auto shown = [&] {
        std::string s;
        for (engine::Node* p : pictures) s += p->active_self() ? "1" : "0";
        return s + (end->active_self() ? "E" : "-");
    };
    EXPECT_EQ(shown(), "100-");
    // First picture 8 s, then 5 s each; the end card stays and is shown again every 5 s.
    const std::pair<double, const char*> timeline[] = {
        {7.9, "100-"}, {8.1, "010-"}, {13.1, "001-"}, {18.1, "000E"}, {23.1, "000E"}};
    // The times in the table count from the start, so each pass runs only the difference: 7.9 s,
    // then 0.2 s, then 5 s each. The changes fall at 8, 13 and 18 s, which leaves a margin of 0.1
    // s on either side of the first.
    double now = 0;
    for (const auto& [at, want] : timeline) {
        h.seconds(at - now);
        now = at;
        EXPECT_EQ(shown(), want) << at;
    }
    // The call is still scheduled after the end card has appeared. Closing must cancel it as well
    // as hide the carousel's parent.
    EXPECT_TRUE(code->is_call_pending("switchAnimation"));
    code->crossBtn();
    EXPECT_FALSE(panel->active_self());
    EXPECT_FALSE(code->is_call_pending("switchAnimation"));
}

TEST(Tutorial, TheEndOfEachSchemeWritesItsTextAndReloadsIntoACareerLevel) {
    struct Case {
        int type;
        std::optional<int> start_race;
        const char* text;
        bool later;  // the reload waits 4 s
        int played;
    };
    // A stored race of 0 or 16 and a missing key all become 1, while 9 is kept. Only the buttons
    // scheme delays its reload.
    const Case cases[] = {
        {1, std::nullopt, "Now you are Perfect! Let's Start Race", true, 1},
        {2, 0, "Tutorial Complete Let's Start Race", false, 1},
        {3, 16, "Tutorial Complete Let's Start Race", false, 1},
        {2, 9, "Tutorial Complete Let's Start Race", false, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        test::Harness h;
        if (c.start_race) Prefs::set_int("StartRace", *c.start_race);
        TutorialScript* t = nullptr;
        engine::Text* text = nullptr;
        h.build([&] {
            engine::Node& d = engine::create_node("Director");
            t = &d.add_component<TutorialScript>();
            engine::Node& m = engine::create_node("Message");
            text = &engine::create_node("Text", &m).add_component<engine::Text>();
            // The message starts hidden, so finding it active later shows that the ending switched
            // it on.
            m.set_active(false);
            t->massage = &m;
        });
        h.frames(1);
        // The lists are empty, so index 0 is already past their end and the step called below goes
        // straight to the ending. The counter is static and may hold a value from an earlier test.
        TutorialScript::currentControl = 0;  // past the end of the empty lists
        ButtonsCode::isLevelReStart = false;
        if (c.type == 1) t->changeButtonControl();
        if (c.type == 2) t->changeSteerControl();
        if (c.type == 3) t->changeTiltControl();
        EXPECT_EQ(text->text, c.text);
        EXPECT_TRUE(t->massage->active_self());
        EXPECT_EQ(h.pref_int("EndTutorial"), 1);
        EXPECT_TRUE(ButtonsCode::isLevelReStart);
        EXPECT_FLOAT_EQ(engine::Time::time_scale(), 1);
        // For the buttons scheme the reload must be a pending call; for the others it must not be,
        // since they reload without the wait.
        EXPECT_EQ(t->is_call_pending("loadLevel"), c.later);
        if (c.later) h.seconds(4.05);
        h.frames(2);
        EXPECT_EQ(h.pref_int("StartRace"), c.played) << "never a race without a level";
        // Race 1 is named "Challenge 1"; other numbers give "Level" and the number, so 9 opens
        // "Level 9".
        EXPECT_EQ(RaceRun::active_level(),
                  c.played == 1 ? std::string("Challenge 1") : "Level " + std::to_string(c.played));
    }
}

TEST(Tutorial, TheNextButtonRunsTheStepOfTheSchemeBeingTaught) {
    // controlType -> whether a step is scheduled (0 runs none).
    for (const auto& [type, step] : {std::pair{0, ""},
                                     {1, "changeButtonControl"},
                                     {2, "changeSteerControl"},
                                     {3, "changeTiltControl"}}) {
        SCOPED_TRACE(type);
        test::Harness h;
        TutorialScript* t = nullptr;
        SteerTutorial* next = nullptr;
        h.build([&] {
            t = &engine::create_node("Director").add_component<TutorialScript>();
            next = &engine::create_node("Next").add_component<SteerTutorial>();
            next->tScript = t;
        });
        Prefs::set_int("EndTutorial", 1);  // the director only shows the full set
        h.frames(1);
        // The type is set by hand, in place of the scheme dialog, once the director has had its
        // first frame.
        t->controlType = type;
        // Time is stopped, as it is while a wheel or tilt step waits. The button has to set the
        // scale back to 1 and hide itself.
        engine::Time::set_time_scale(0);
        next->showNext();
        EXPECT_FALSE(next->node().active_self());
        EXPECT_FLOAT_EQ(engine::Time::time_scale(), 1);
        // The three names are checked each time, so scheduling another scheme's step fails as well
        // as scheduling none. Type 0 matches no name, so nothing may be pending.
        for (const char* m : {"changeButtonControl", "changeSteerControl", "changeTiltControl"})
            EXPECT_EQ(t->is_call_pending(m), std::string(m) == step) << m;
    }
}
