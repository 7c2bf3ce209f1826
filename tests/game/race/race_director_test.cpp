/*
 * Runs race directors on small hand-built levels and checks the timing and effects of their start
 * chains. build_level creates the cars, cameras and markers a director links to and notes the time
 * of its first frame; run_chain then steps frame by frame and records when each flag first
 * changes, and expect_at compares that with the wanted moment. Several of the flags are static and
 * outlive a harness, so they are reset before a level is built. Later tests cover pauses, boosts,
 * opponents' top speeds, the rotation of names and the buttons that run the chain again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "content/cars/car_models.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_UIController.h"
#include "game/player_car/Press_Gas_Brake.h"
#include "game/race/ButtonsCode.h"
#include "game/race/GameStart.h"
#include "game/race/PositionManager.h"
#include "game/race/RaceDirector.h"
#include "tests/support/harness.h"

namespace {

using engine::Node;
using engine::Prefs;

// A level object with one director and what it links: the player car on a ground slab (its
// body kinematic, as the race scene authors it), parked opponents, the chase camera's rig with
// its pivot and camera, the NOS pedal, rule objects and the pre-race name texts.
struct Level {
    RaceDirector* director = nullptr;
    Olvex_CarControllerV3* car = nullptr;
    std::vector<Olvex_CarControllerV3*> opponents;
    Olvex_UIController* nos = nullptr;
    /// Game time of the director's first frame.
    double start = 0;
};

Node& named(const std::string& name, Node* parent = nullptr, bool on = true) {
    Node& n = engine::create_node(name, parent);
    n.set_active(on);
    return n;
}

void ground() {
    Node& g = named("Ground");
    // The slab is 1 thick and centred at -0.5, which puts its top at height 0, just under the cars
    // placed at 0.05.
    g.transform().set_position({0, -0.5f, 0});
    g.add_component<engine::BoxCollider>(engine::Vec3(400, 1, 400));
}

// Builds a level around director D, runs one frame so that the director starts, and returns
// pointers into the scene. They are borrowed from the harness, which must outlive the returned
// Level.
template <class D>
Level build_level(test::Harness& h, int opponents, bool cars = true) {
    // Static flags left over from an earlier case would make run_chain report a hand-over or a
    // boost on its first frame.
    ButtonsCode::playerCarControl = ButtonsCode::isFirstBoost = ButtonsCode::isFirstDist = false;
    Level l;
    h.build([&] {
        ground();
        Node& level = named("Level");
        D& d = level.add_component<D>();
        l.director = &d;
        if (cars) {
            Node& object = named("Player Car");
            Node& car =
                content::build_car(1, "Varnok", {0, 0.05f, 0}, engine::Quat(1, 0, 0, 0), &object);
            car.get_component<engine::RigidBody>()->set_kinematic(true);
            l.car = &content::car_controller(car);
            l.car->AIController = true;  // the chain's CloseBooster clears it
            d.Car = &car;
            d.Varnok = &object;
            for (int i = 0; i < opponents; ++i) {
                Node& o =
                    content::build_car(2, "Opponent " + std::to_string(i + 1),
                                       {6.0f * (i + 1), 0.05f, -10}, engine::Quat(1, 0, 0, 0));
                auto& c = content::car_controller(o);
                // Every opponent's controller starts disabled, so an enabled one later proves that
                // the chain released it. Of the nodes just the third starts active, the others
                // inactive.
                c.set_enabled(false);
                o.set_active(i == 2);
                l.opponents.push_back(&c);
                d.AICars.emplace_back(&o);
            }
        }
        Node& rig = named("OlvexCamera");
        Node& pivot = named("Pivot", &rig);
        Node& cam = named("Camera", &pivot);
        cam.add_component<engine::Camera>().set_enabled(false);
        d.OlvexCamera = &rig;
        d.OlvexCamera_Position = &pivot;
        d.OlvexCamera_Camera = &cam;
        d.MapCamera = &named("Map Camera", &level, false);
        d.StartCam = &named("Start Camera", &level, true);
        d.G_Time = &named("G_Time", &level, false);
        d.Timer = &named("Timer", &level, false);
        l.nos = &named("NOS").add_component<Olvex_UIController>();
        d.NOS = l.nos;
        for (int i = 0; i < 5; ++i)
            d.Opponent_Poition.emplace_back(&named("Marker " + std::to_string(i), &level, false));
    });
    h.frames(1);
    // Taken after the director's first frame, so the moments measured from here do not include the
    // time spent on building.
    l.start = engine::Time::time_precise();
    return l;
}

// A step scheduled without delay runs on the next frame, so each link of the chain may come up
// to a frame late; the chain has at most seven links.
constexpr double kLate = 8.0 / 60;

// Seconds from the director's first frame to the first time each change was seen. An empty entry
// means it was not seen during the run.
struct Moments {
    std::optional<double> canControl, boostOn, boostOff, aiOff, handover;
};

// Steps one frame at a time until `seconds` of game time have passed. The time scale must not be
// left at 0, because game time then stands still and the loop has no other end. The callback runs
// each frame before the flags are read.
Moments run_chain(test::Harness& h, const Level& l, double seconds,
                  const std::function<void(double)>& each_frame = {}) {
    Moments m;
    // Keeps the first sighting: once a moment is set, later frames with the same flag do not move
    // it.
    auto note = [&](std::optional<double>& at, bool now, double t) {
        if (now && !at) at = t;
    };
    while (engine::Time::time_precise() - l.start < seconds) {
        h.frames(1);
        const double t = engine::Time::time_precise() - l.start;
        if (each_frame) each_frame(t);
        note(m.canControl, l.car && l.car->canControl, t);
        note(m.boostOn, ButtonsCode::isFirstBoost, t);
        // The boost flag is also false before the boost, so its end counts only once its start has
        // been seen.
        note(m.boostOff, m.boostOn && !ButtonsCode::isFirstBoost, t);
        note(m.aiOff, l.car && !l.car->AIController, t);
        note(m.handover, ButtonsCode::playerCarControl, t);
    }
    return m;
}

// Accepts one frame early to eight frames late, so a wanted 5.8 passes from about 5.78 to 5.93.
// The assert leaves just this helper, and the caller goes on to its next check.
void expect_at(const std::optional<double>& at, double want, const char* what) {
    ASSERT_TRUE(at.has_value()) << what << " never happened";
    EXPECT_GE(*at, want - 1.0 / 60) << what;
    EXPECT_LE(*at, want + kLate) << what;
}

// One director class with its wanted moments in seconds from the first frame. `make` wraps
// build_level, whose director type has to be fixed at compile time, so that different classes fit
// into one table.
struct ChainCase {
    const char* name;
    std::function<Level(test::Harness&)> make;
    double t2, boost, close, handover;
};

}  // namespace

// The hand-over table: when the car wakes (canControl), the launch boost's window, the
// computer's hands off the player car at CloseBooster, and the steering reaching the player.
TEST(RaceDirectors, StartChainMomentsPerClass) {
    // In each row the steering follows the boost's end by 1 s. The boost lasts 3 s for Challenge_1
    // and Challenge_2 and 2 s for the others: Challenge4 runs it from 2.2 to 4.2 and hands over at
    // 5.2.
    const ChainCase cases[] = {
        {"Challenge_1", [](test::Harness& h) { return build_level<Challenge_1>(h, 2); }, 0.8, 1.8,
         4.8, 5.8},
        {"Challenge_2", [](test::Harness& h) { return build_level<Challenge_2>(h, 2); }, 0, 2, 5,
         6},
        {"Challenge3", [](test::Harness& h) { return build_level<Challenge3>(h, 1); }, 1.5, 3.5,
         5.5, 6.5},
        {"Challenge4", [](test::Harness& h) { return build_level<Challenge4>(h, 2); }, 1.5, 2.2,
         4.2, 5.2},
        {"Challenge5", [](test::Harness& h) { return build_level<Challenge5>(h, 0); }, 1.5, 3.5,
         5.5, 6.5},
        {"Challenge6", [](test::Harness& h) { return build_level<Challenge6>(h, 3); }, 1.5, 3.5,
         5.5, 6.5},
        {"Challenge7", [](test::Harness& h) { return build_level<Challenge7>(h, 4); }, 1.5, 3.5,
         5.5, 6.5},
        {"Challenge10", [](test::Harness& h) { return build_level<Challenge10>(h, 0); }, 1.5, 3.5,
         5.5, 6.5},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::Harness h;
        const Level l = c.make(h);
        EXPECT_STREQ(l.director->ClassName(), c.name);
        EXPECT_FALSE(l.car->canControl) << "the set-up holds the car";
        const Moments m = run_chain(h, l, c.handover + 1);
        expect_at(m.canControl, c.t2, "canControl");
        expect_at(m.boostOn, c.boost, "launch boost on");
        expect_at(m.boostOff, c.close, "launch boost off");
        expect_at(m.aiOff, c.close, "AIController off");
        expect_at(m.handover, c.handover, "steering handed over");
        ASSERT_TRUE(l.director->handoverTime.has_value());
        // Compares the director's own record with what was seen from outside. The observer looks
        // after the frame has run, hence the tolerance of one frame.
        EXPECT_NEAR(*l.director->handoverTime - l.start, *m.handover, 1.0 / 60 + 1e-6);
        EXPECT_FALSE(l.car->node().get_component<engine::RigidBody>()->is_kinematic())
            << "the launch boost releases the car";
        EXPECT_TRUE(l.director->MapCamera->active_self());
        EXPECT_TRUE(ButtonsCode::isFirstDist);
    }
}

TEST(RaceDirectors, GameStartNeverHandsTheSteeringOver) {
    test::Harness h;
    const Level l = build_level<GameStart>(h, 4);
    // Cleared by hand, since this director does not hold the car itself. Any later true would then
    // have to come from the chain.
    l.car->canControl = false;
    bool opponents_driven = false;
    const Moments m = run_chain(h, l, 12, [&](double t) {
        // Samples the fourth opponent for a few frames shortly after T2 at 5.5 s and keeps the
        // last reading, so the step may come a little late.
        if (t > 5.6 && t < 5.7) opponents_driven = l.opponents[3]->enabled();
    });
    EXPECT_FALSE(m.handover.has_value());
    EXPECT_FALSE(m.canControl.has_value()) << "GameStart never writes canControl";
    EXPECT_TRUE(opponents_driven) << "the opponents are released at T2 (5.5 s)";
    EXPECT_TRUE(Press_Gas_Brake::BoostEffect) << "Boost_ON at 9.5 s";
    EXPECT_FALSE(l.nos->pressing) << "T3 at 9 s releases the NOS pedal";
}

// The chain's steps are timed in scaled time: a pause holds every later step.
TEST(RaceDirectors, APauseAtOneSecondShiftsEveryLaterStep) {
    // 2 s of frames at time scale 0 from t = 1.
    test::Harness h2;
    const Level p = build_level<Challenge3>(h2, 1);
    // Pauses before T2 at 1.5 s, so every step checked below still lies ahead and must move by the
    // full 2 s: to 3.5 and to 8.5.
    h2.seconds(1);
    engine::Time::set_time_scale(0);
    h2.seconds(2);
    engine::Time::set_time_scale(1);
    const double paused_for = 2;
    std::optional<double> canControl, handover;
    // The limit of 600 frames, 10 s, ends the loop even when the hand-over never comes. expect_at
    // then reports it as missing.
    for (int i = 0; i < 60 * 10 && !handover; ++i) {
        h2.frames(1);
        // Game time stood still during the pause; count the pause in.
        const double t = engine::Time::time_precise() - p.start + paused_for;
        if (p.car->canControl && !canControl) canControl = t;
        if (ButtonsCode::playerCarControl && !handover) handover = t;
    }
    expect_at(canControl, 1.5 + paused_for, "canControl");
    expect_at(handover, 6.5 + paused_for, "steering handed over");
}

TEST(RaceDirectors, ChallengeTwoPushesTheShownModelOnlyDuringTheBoost) {
    test::Harness h;
    ButtonsCode::isFirstBoost = false;
    Challenge_2* d = nullptr;
    engine::RigidBody* body = nullptr;
    h.build([&] {
        d = &named("Level").add_component<Challenge_2>();
        Node& object = named("Player Car");
        // Created first and switched off, so a search that ignored visibility would find this body
        // and the push would miss the one being measured.
        named("Hidden Model", &object, false).add_component<engine::RigidBody>();
        Node& shown = named("Shown Model", &object);
        body = &shown.add_component<engine::RigidBody>();
        // Without gravity and with a round mass the push is the one thing that changes the speed:
        // 500 N on 1000 kg is 0.5 m/s for every second.
        body->set_use_gravity(false);
        body->set_mass(1000);
        shown.add_component<engine::BoxCollider>(engine::Vec3(1));
        d->Varnok = &object;
    });
    h.frames(1);
    h.seconds(1.9);
    EXPECT_NEAR(body->velocity().z, 0, 1e-4) << "no push before the boost";
    h.seconds(3.0);  // t = 4.9: inside the boost (2 .. 5 s)
    const float during = body->velocity().z;
    // 500 N on 1000 kg for about 2.9 s, along the world's -Z.
    EXPECT_NEAR(during, -0.5f * 2.9f, 0.1f);
    // Reaches t = 5.2, past the end of the boost at 5 s, so the speed has settled at 3 s of push,
    // about -1.5.
    h.seconds(0.3);
    const float closed = body->velocity().z;
    h.seconds(1.0);
    EXPECT_NEAR(body->velocity().z, closed, 1e-3) << "the push stops when the boost closes";
    EXPECT_NEAR(closed, -0.5f * 3.0f, 0.1f);
}

TEST(RaceDirectors, BossTakesThePlayersTopSpeedAtOnePointFiveSeconds) {
    test::Harness h;
    const Level l = build_level<Challenge3>(h, 1);
    // Three values at three times tell when the speed is read: 180 would mean at the start, 201 at
    // 1.5 s, and 150 that the boss keeps following the player.
    l.car->maxspeed = 180;
    h.seconds(1.0);
    l.car->maxspeed = 201;
    h.seconds(0.6);  // t = 1.6: AICar ran at 1.5
    EXPECT_FLOAT_EQ(l.opponents[0]->maxspeed, 201);
    EXPECT_TRUE(l.opponents[0]->enabled());
    l.car->maxspeed = 150;
    h.seconds(1);
    EXPECT_FLOAT_EQ(l.opponents[0]->maxspeed, 201) << "taken once, not followed";
}

TEST(RaceDirectors, ChallengeTwoSetsTheThirdTopSpeedOnlyWithAThirdOpponent) {
    for (int opponents : {2, 3}) {
        SCOPED_TRACE(opponents);
        test::Harness h;
        // With two opponents the director must leave the third entry alone, which does not exist.
        // With three it must write it.
        Level l = build_level<Challenge_2>(h, opponents);
        l.director->AICars_Speed1 = 30;
        l.director->AICars_Speed2 = 35;
        l.director->AICars_Speed3 = 40;
        // A value none of the products below gives, so an opponent that was skipped shows up as
        // 99.
        for (auto* o : l.opponents) o->maxspeed = 99;
        h.frames(6);  // T1, T2 and AICar all come within the first frames
        // The director's speeds are scaled by 4.5 into top speeds: 30 gives 135, 35 gives 157.5
        // and 40 gives 180.
        EXPECT_FLOAT_EQ(l.opponents[0]->maxspeed, 30 * 4.5f);
        EXPECT_FLOAT_EQ(l.opponents[1]->maxspeed, 35 * 4.5f);
        if (opponents == 3) {
            EXPECT_FLOAT_EQ(l.opponents[2]->maxspeed, 40 * 4.5f);
        }
        for (auto* o : l.opponents) EXPECT_TRUE(o->enabled()) << "driven from AICar on";
    }
}

TEST(RaceDirectors, KnockOutModeIsRaisedFromJustAfterTheCarWakes) {
    test::Harness h;
    // Static, so it is cleared before the level is built. Otherwise an earlier Challenge4 run
    // could fail the first check below.
    PositionManager::Challenge4 = false;
    build_level<Challenge4>(h, 2);
    // The car wakes at 1.5 s and the mode must still be down here. The 0.2 s that follow leave
    // twelve frames for it to rise.
    h.seconds(1.5);
    EXPECT_FALSE(PositionManager::Challenge4);
    h.seconds(0.2);
    EXPECT_TRUE(PositionManager::Challenge4);
}

namespace {

// A director alone with its name texts (the roster needs nothing else).
template <class D>
std::string roster_start(test::Harness& h) {
    std::string first;
    Node* level = nullptr;
    h.build([&] {
        level = &named("Level");
        D& d = level->add_component<D>();
        for (int i = 0; i < 5; ++i) {
            auto& text = named("Name " + std::to_string(i), level).add_component<engine::Text>();
            // A text the roster does not use. If it is still there after the first frame, the
            // director wrote no name.
            text.text = "scene";
            d.OpponentNames.emplace_back(&text);
            d.ShowTime.emplace_back(
                &named("Time " + std::to_string(i), level).add_component<engine::Text>());
        }
    });
    h.frames(1);
    // Copied out before the level is destroyed, since the text goes with its node.
    first = level->get_component<D>()->OpponentNames[0]->text;
    // Ends this start completely, so the next call in the same harness builds a new director.
    // Between the calls only the saved rotation carries over, which is what the test follows.
    engine::destroy(*level);
    h.frames(1);
    return first;
}

}  // namespace

TEST(RaceDirectors, RosterRotation) {
    {
        // Three starts show rows 1, 2 and 3; the key is gone after the third; then row 1 again.
        test::Harness h;
        const auto& names = director_rows::Challenge_1().names;
        for (int start = 0; start < 4; ++start) {
            // Starts 0 to 3 give rows 0, 1, 2 and 0 again. The third start is the one that removes
            // the key, so the fourth begins as if none had ever been saved.
            EXPECT_EQ(roster_start<Challenge_1>(h), names[static_cast<std::size_t>(start % 3)][0])
                << "start " << start + 1;
            if (start == 2) {
                EXPECT_FALSE(Prefs::has_key("Challenge_1"));
            }
        }
    }
    {
        // Challenge_2 and Challenge6 walk one rotation in "Challenge_2": rows 1, 2, 3, 4, 1.
        test::Harness h;
        const auto& two = director_rows::Challenge_2().names;
        const auto& six = director_rows::Challenge6().names;
        // The calls alternate between the classes, so the row index keeps growing while the table
        // it is looked up in changes. Two separate counters would give six[0] on the second call.
        EXPECT_EQ(roster_start<Challenge_2>(h), two[0][0]);
        EXPECT_EQ(roster_start<Challenge6>(h), six[1][0]);
        EXPECT_EQ(roster_start<Challenge_2>(h), two[2][0]);
        EXPECT_EQ(roster_start<Challenge6>(h), six[3][0]);
        EXPECT_EQ(roster_start<Challenge_2>(h), two[0][0]);
    }
    {
        // A saved value outside the rows writes no text.
        test::Harness h;
        Prefs::set_int("Challenge_7", 5);
        EXPECT_EQ(roster_start<Challenge7>(h), "scene");
    }
}

// The panel buttons close their panel, hold the car and run the chain again from T1, at once or
// after 4 s by class.
TEST(RaceDirectors, ButtonActionsRunTheChainAgain) {
    struct Case {
        const char* name;
        std::function<Level(test::Harness&)> make;
        const char* action;
        double delay;
        float handbrake;  // < 0: not written
    };
    const Case cases[] = {
        {"Challenge_1", [](test::Harness& h) { return build_level<Challenge_1>(h, 2); }, "Continue",
         4, 1},
        {"Challenge4", [](test::Harness& h) { return build_level<Challenge4>(h, 2); },
         "Eliminated_Press", 0, -1},
        {"Challenge5", [](test::Harness& h) { return build_level<Challenge5>(h, 0); },
         "CheckPoints_Press", 4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Harness h;
        Level l = c.make(h);
        // One node serves all three panel links, so the check below holds whichever of them the
        // action closes.
        Node& panel = named("Panel");
        l.director->Challenge_Pannel = &panel;
        l.director->Eliminated_Pannel = &panel;
        l.director->CheckPointsPannel = &panel;
        h.seconds(7);  // the first chain is over
        // The car, the handbrake and the start camera are set to the opposite of what the action
        // should leave behind. Otherwise the end state of the first chain could pass for its work.
        l.car->canControl = true;
        l.car->handbrakeInput = 0.5f;
        l.director->StartCam->set_active(true);
        // Actions are called by name, and the assert stops the test when the director does not
        // know the name.
        ASSERT_TRUE(l.director->invoke(c.action));
        EXPECT_FALSE(panel.active_self());
        EXPECT_FALSE(l.car->canControl);
        EXPECT_FALSE(l.director->StartCam->active_self());
        // A negative entry marks classes for which the table makes no claim about the handbrake,
        // so the check is skipped.
        if (c.handbrake >= 0) {
            EXPECT_FLOAT_EQ(l.car->handbrakeInput, c.handbrake);
        }
        // Expected for the delay of 0 as well: T1 is put in the queue and has not yet run when the
        // action returns.
        EXPECT_TRUE(l.director->is_call_pending("T1"));
        h.seconds(c.delay + 2 + kLate);  // T1, then T2 1.5 s later
        EXPECT_TRUE(l.car->canControl) << "the chain ran again to T2";
    }
}
