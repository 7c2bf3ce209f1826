// The elimination rounds and the position ranking with its knock-outs, on small fixtures driven
// on the virtual clock in quarter-second frames.

#include <gtest/gtest.h>

#include "engine/physics/rigid_body.h"
#include "engine/prefs/prefs.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/race/AnimateTesture.h"
#include "game/race/ClockTick.h"
#include "game/race/PositionManager.h"
#include "game/race/TimeTOEliminate.h"
#include "tests/support/harness.h"

using engine::Node;
using engine::Prefs;
using engine::Text;

namespace {

// A quarter is exact in binary, so sums of frames land on whole seconds and a round end at 20 s
// falls on a frame.
constexpr double kFrame = 0.25;

Node& hidden(const char* name, Node* parent = nullptr) {
    Node& n = engine::create_node(name, parent);
    n.set_active(false);
    return n;
}

// A level with the round timer inside its level object and `opponents` cars still racing.
struct Rounds {
    // Plain pointers into the scene of the harness passed to the constructor, which must outlive
    // this fixture.
    TimeTOEliminate* timer = nullptr;
    Node *level = nullptr, *cars = nullptr, *car = nullptr;
    Node *dialog = nullptr, *banner = nullptr, *result = nullptr, *win = nullptr, *lose = nullptr,
         *win_panel = nullptr;
    Text *complete = nullptr, *dialog_text = nullptr;
    std::vector<Text*> names, status;

    Rounds(test::Harness& h, int start_race, int opponents) {
        Prefs::set_int("StartRace", start_race);
        h.build([&] {
            level = &engine::create_node("Challenge4");
            Node& n = engine::create_node("Timer", level);
            timer = &n.add_component<TimeTOEliminate>();
            // A round lasts 20 s while several opponents are left and 10 s once a round ends with
            // one or none. Two opponents, lost at 21 s and 41 s, give round ends at 20, 40 and 50
            // s; four give 20, 40, 60, 80 and 90 s.
            timer->SecondsReset = 20;
            cars = &engine::create_node("AiCars");
            // The cars still racing are the children of this node, so destroying a child is what
            // knocks an opponent out.
            for (int i = 0; i < opponents; ++i) engine::create_node("Opponent", cars);
            car = &engine::create_node("Varnok");
            dialog = &hidden("Dialog");
            banner = &hidden("PlayerOut");
            result = &hidden("Result");
            win = &hidden("Win");
            lose = &hidden("Lose");
            win_panel = &hidden("WinPanel");
            complete = &engine::create_node("Complete").add_component<Text>();
            dialog_text = &engine::create_node("DialogText").add_component<Text>();
            for (int i = 0; i < 3; ++i)
                names.push_back(&engine::create_node("N").add_component<Text>());
            for (int i = 0; i < 5; ++i)
                status.push_back(&engine::create_node("S").add_component<Text>());
            timer->Challenge4 = level;
            timer->aiCars = cars;
            timer->Varnok = car;
            timer->Eliminated_Player = dialog;
            timer->Eliminated_Player2 = banner;
            timer->Eliminated_Player_Text = dialog_text;
            timer->GameOverPannel = result;
            timer->Win = win;
            timer->Loose = lose;
            timer->YouWin_Pannel = win_panel;
            timer->LevelComplete_Text = complete;
            for (Text* t : names) timer->Name.emplace_back(t);
            for (Text* t : status) timer->Eliminated.emplace_back(t);
            // These fill the rows under the player's name when the player wins.
            timer->rosterNames = {"Rex", "Juno"};
        });
    }

    // Runs to `seconds` of race, knocking out an opponent at 21 s and every 20 s after, as the
    // ranking does when the player is never last.
    void run_to(test::Harness& h, double seconds) {
        // The small margin keeps rounding in the clock from adding one frame too many.
        while (h.engine().time().time < seconds - 1e-6) {
            const double t = h.engine().time().time;
            h.frames(1, kFrame);
            const double now = h.engine().time().time;
            // Fires in the one frame that crosses a knock-out time: the frame from 20.75 to 21
            // does, the one from 21 to 21.25 does not. The opponent goes after the frame has run,
            // so the timer sees the smaller field from the next frame on. With no cars left
            // nothing happens.
            for (double k = 21; k <= now; k += 20)
                if (t < k && now >= k && cars->child_count() > 0) engine::destroy(*cars->child(0));
        }
    }
};

}  // namespace

TEST(EliminationRounds, LevelTwoWinsAtTheThirdRoundEndAndLevelEightAtTheFifth) {
    struct Case {
        int start_race, opponents;
        double win_at;
    };
    for (const Case c : {Case{2, 2, 50}, Case{8, 4, 90}}) {
        SCOPED_TRACE(c.start_race);
        test::Harness h(test::no_content());
        Rounds r(h, c.start_race, c.opponents);
        // The first round end fills the table before the race is decided: the player's row is the
        // third, and the text reads "You   Lose" until a win replaces it. The dialog names the
        // player by the size of the field, 3 with two opponents and 5 with four.
        r.run_to(h, 20);
        EXPECT_EQ(h.pref_int("PositionCheck"), 1);
        EXPECT_EQ(r.names[2]->text, "Player8497");
        EXPECT_EQ(r.names[2]->color, clock_tick::kYellow);
        EXPECT_EQ(r.status[0]->text, "Win");
        EXPECT_EQ(r.complete->text, "You   Lose");
        EXPECT_EQ(r.dialog_text->text,
                  std::string("Eliminated  Player  ") + std::to_string(c.opponents + 1));
        r.run_to(h, 22);
        EXPECT_TRUE(r.dialog->active_self());  // the round dialog shows 1.5 s after the round end
        // The last opponent has been gone since 41 s or 81 s, yet the level is not unlocked: the
        // win waits for the round end. The default of 1 also covers a pref that has not been
        // written.
        r.run_to(h, c.win_at - 1);
        EXPECT_EQ(h.pref_int("CLevel2", 1), 1);
        EXPECT_EQ(r.cars->child_count(), 0);
        r.run_to(h, c.win_at);
        EXPECT_EQ(h.pref_int("CLevel2"), 2);
        EXPECT_EQ(h.pref_int("ClearLevel"), 2);
        EXPECT_EQ(r.complete->text, "You   Win");
        EXPECT_FALSE(AnimateTesture::isMove);
        EXPECT_TRUE(r.win->active_self());
        EXPECT_TRUE(r.win_panel->active_self());
        EXPECT_EQ(r.names[0]->text, "Player8497");
        EXPECT_EQ(r.names[1]->text, "Rex");
        EXPECT_EQ(r.names[2]->text, "Juno");
        // The result panel comes up some time between 2.5 s and 4 s after the win, while the win
        // panel is up at once.
        r.run_to(h, c.win_at + 2.5);
        EXPECT_FALSE(r.result->active_self());
        r.run_to(h, c.win_at + 4);
        EXPECT_TRUE(r.result->active_self());
        EXPECT_FALSE(r.banner->active_self());  // no player-out banner on a win
        EXPECT_FALSE(r.level->active_self());   // the rounds are over
        EXPECT_FALSE(r.car->active_self());
        // Long enough for further round ends if the timer still ran. PositionCheck counts round
        // ends, so it stays at 3 or 5, the round that won.
        r.run_to(h, c.win_at + 40);
        EXPECT_EQ(h.pref_int("CLevel2"), 2);  // the win pays once
        EXPECT_EQ(h.pref_int("PositionCheck"), c.start_race == 2 ? 3 : 5);
    }
}

TEST(EliminationRounds, ThePlayerKnockedOutSeesNoDialogAndThePanelThreeSecondsLater) {
    test::Harness h(test::no_content());
    Prefs::set_string("PlayerName", "Ana");
    Rounds r(h, 8, 4);
    // Just past the second round end at 40 s and before its dialog, which would be due at 41.5 s.
    r.run_to(h, 40.5);
    EXPECT_EQ(h.pref_int("PositionCheck"), 2);
    EXPECT_EQ(r.names[1]->text, "Ana");
    // Raised by hand, as no ranking runs in this fixture. The flag is static, and the timer lowers
    // it again in the frame that handles it.
    TimeTOEliminate::Check_Update = true;  // the ranking found the player last
    h.frames(1, kFrame);
    EXPECT_TRUE(r.banner->active_self());
    EXPECT_FALSE(TimeTOEliminate::Check_Update);
    // The knock-out was handled at 40.75 s, so the panel is due at 43.75 s: still hidden here,
    // shown at 44 s. The round dialog's time has gone by as well.
    r.run_to(h, 43.5);
    EXPECT_FALSE(r.dialog->active_self());  // the round-two dialog never plays
    EXPECT_FALSE(r.result->active_self());
    r.run_to(h, 44);
    EXPECT_TRUE(r.result->active_self());
    EXPECT_FALSE(r.car->active_self());
    // Past 60 s, where a third round would have ended, and past the moment its dialog would show.
    r.run_to(h, 65);
    EXPECT_FALSE(r.dialog->active_self());
    EXPECT_EQ(h.pref_int("PositionCheck"), 2);  // the rounds stopped with the race
    EXPECT_EQ(r.names[1]->text, "Ana");         // the table keeps the last round end's rows
    EXPECT_EQ(h.pref_int("CLevel2", 1), 1);
}

TEST(EliminationRounds, LaterRoundsLastTenSecondsWithOneOpponentLeft) {
    test::Harness h(test::no_content());
    Rounds r(h, 8, 1);
    // The first round keeps its full 20 s even with one opponent. The shorter length is chosen at
    // the round end, so the next one falls at 30 s.
    r.run_to(h, 20);
    EXPECT_EQ(r.timer->Seconds, 10);
    r.run_to(h, 30);
    EXPECT_EQ(h.pref_int("PositionCheck"), 2);
}

TEST(PositionRanking, TheNamePatternOfALevel) {
    test::Harness h(test::no_content());
    const std::tuple<int, int, const char*> cases[] = {
        {11, 11, "11@11"}, {3, 3, "3_3"}, {12, 12, "12@12"}};
    for (const auto& [start, level, pattern] : cases) {
        // Both prefs get the same number in each case. What varies is the separator: "_" for level
        // 3, "@" for 11 and 12.
        Prefs::set_int("StartRace", start);
        Prefs::set_int("CLevel", level);
        EXPECT_EQ(PositionManager::NamePattern(), pattern);
    }
}

namespace {

// Cars on one course, all heading for its first waypoint from `z` metres along the way.
struct Field {
    // In the order of the constructor's list, so rankers[0] is the first car named. An entry is
    // left dangling once its car is destroyed, so tests must not use it after that.
    std::vector<PositionManager*> rankers;
    std::vector<std::shared_ptr<engine::Material>> places;
    Node* course = nullptr;

    Field(test::Harness& h, int level, const std::vector<std::pair<std::string, float>>& cars) {
        // Both prefs are set before the cars exist, because opponents are picked by a name pattern
        // made from them.
        Prefs::set_int("StartRace", level);
        Prefs::set_int("CLevel", level);
        // Five separate materials, one for each place: the badge of place 1 shows places[0].
        for (int i = 0; i < 5; ++i) places.push_back(std::make_shared<engine::Material>());
        h.build([&] {
            course = &engine::create_node("Course");
            // Waypoints at z 1000, 1100 and 1200. The cars start far short of the first, so a
            // larger z means nearer to it and further ahead.
            for (int i = 0; i < 3; ++i)
                engine::create_node("Waypoint", course)
                    .transform()
                    .set_position({0, 0, 1000.f + i * 100});
            for (const auto& [name, z] : cars) {
                Node& car = engine::create_node(name);
                car.transform().set_position({0, 0, z});
                // Has to be the car's first child: the knock-out tests look for the smoke at
                // child(0).
                hidden("Smoke", &car);
                auto& badge =
                    engine::create_node("Badge", &car).add_component<engine::MeshRenderer>();
                auto& body = car.add_component<engine::RigidBody>();
                // There is no ground here; with gravity the cars would fall and their distances to
                // the waypoint would change.
                body.set_use_gravity(false);
                auto& ranker = car.add_component<PositionManager>();
                ranker.positonDisplay_Object = &badge;
                ranker.positions_Material = places;
                ranker.waypoints_Container = course;
                if (name == "Varnok") car.set_tag("Player");
                rankers.push_back(&ranker);
            }
        });
    }
    static int place(PositionManager* r) { return r->position; }
    int badge(PositionManager* r) const {
        // Compares which material object it is, not how it looks, since the five are made alike. 0
        // means the badge shows none of them.
        auto m = r->positonDisplay_Object->material(0);
        for (std::size_t i = 0; i < places.size(); ++i)
            if (places[i] == m) return static_cast<int>(i) + 1;
        return 0;
    }
};

}  // namespace

TEST(PositionRanking, LevelElevenRanksItsFourOpponentsAndThePlayerOnly) {
    test::Harness h(test::no_content());
    Field f(h, 11,
            {{"Varnok", 0},
             {"Car 11@11 a", 10},
             {"Car 11@11 b", 20},
             {"Car 11@11 c", 30},
             {"Car 11@11 d", 40},
             {"Car 1_1", 50}});
    // Fourteen frames, enough for places that move a step at a time to settle.
    h.seconds(3.5, kFrame);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(f.rankers[i]->total_Contestants, 5) << i;
        EXPECT_EQ(f.rankers[i]->opponetVehicles.size(), 4u) << i;
        // The list runs from the rearmost car to the foremost: z 0 is fifth and z 40 first. "Car
        // 1_1" at z 50 is ahead of them all but fails the pattern 11@11, so it takes no place from
        // them.
        EXPECT_EQ(Field::place(f.rankers[i]), 5 - i) << i;
        EXPECT_EQ(f.badge(f.rankers[i]), 5 - i) << i;
        EXPECT_TRUE(f.rankers[i]->positonDisplay_Object->node().active_self());
    }
    // A car whose own name fails the pattern ranks the others without overflowing its list.
    EXPECT_EQ(f.rankers[5]->opponetVehicles.size(), 5u);
    // The four matching cars, the player and the car itself. The others leave it out in turn, so
    // their total stays at 5.
    EXPECT_EQ(f.rankers[5]->total_Contestants, 6);
}

TEST(PositionRanking, ThePlaceMovesOnePassAtATimeAndEqualDistancesKeepTheOrder) {
    test::Harness h(test::no_content());
    Field f(h, 7, {{"Varnok", 0}, {"7_7 a", 10}});
    h.seconds(3.5, kFrame);
    PositionManager *player = f.rankers[0], *other = f.rankers[1];
    EXPECT_EQ(player->position, 2);
    EXPECT_EQ(other->position, 1);
    // From z 0 to z 20, past the other car at z 10. With two cars one step is the whole change, so
    // a single frame is enough.
    player->node().transform().set_position({0, 0, 20});
    h.frames(1, kFrame);
    EXPECT_EQ(player->position, 1);
    EXPECT_EQ(other->position, 2);
    EXPECT_EQ(f.badge(player), 1);
    // Drawing level does not take the place: the player, already first, keeps it.
    other->node().transform().set_position({5, 0, 20});  // level with it, 5 m to the side
    h.frames(1, kFrame);
    EXPECT_EQ(player->position, 1);
    EXPECT_EQ(other->position, 2);
    // A later waypoint is ahead whatever the distances.
    other->current_Waypoint = 1;
    // The other car now has about 1080 m to its waypoint against the player's 980 m, and still
    // leads because its waypoint index is higher.
    h.frames(1, kFrame);
    EXPECT_EQ(player->position, 2);
    EXPECT_EQ(other->position, 1);
}

TEST(PositionRanking, TheLastCarIsKnockedOutAtTwentyOneSecondsAndEveryTwentyAfter) {
    test::Harness h(test::no_content());
    Field f(h, 8, {{"Varnok", 50}, {"8_8 a", 40}, {"8_8 b", 30}, {"8_8 c", 20}, {"8_8 d", 10}});
    h.frames(1, kFrame);
    PositionManager::Challenge4 = true;  // the elimination director raises it after the start
    // A Ref tests false once its node is destroyed, so it can be asked after the knock-out, when
    // the raw pointers to that car can't.
    engine::Ref<Node> last = &f.rankers[4]->node();
    auto* body = f.rankers[4]->get_component<engine::RigidBody>();
    // Stops a quarter second or so before the knock-out: the car is ranked fifth but its smoke is
    // still hidden.
    h.seconds(20.5, kFrame);
    EXPECT_EQ(f.rankers[4]->position, 5);
    EXPECT_FALSE(last->child(0)->active_self());
    h.seconds(0.5, kFrame);  // 21 s after the start
    // A knock-out goes in steps: smoke and a drag of 1 while the body still moves, then 2 s later
    // the body is held, and half a second after that the car is destroyed.
    EXPECT_TRUE(last->child(0)->active_self());
    EXPECT_FLOAT_EQ(body->drag(), 1);
    EXPECT_FALSE(body->is_kinematic());
    h.seconds(2, kFrame);  // 23 s
    EXPECT_TRUE(body->is_kinematic());
    EXPECT_TRUE(last);
    h.seconds(0.5, kFrame);  // 23.5 s
    // One more frame for the destruction to take effect and for the remaining cars to drop it from
    // their lists and count four.
    h.frames(1, kFrame);
    EXPECT_FALSE(last);
    EXPECT_EQ(f.rankers[3]->position, 4);
    EXPECT_EQ(f.rankers[3]->total_Contestants, 4);
    EXPECT_EQ(f.badge(f.rankers[3]), 4);

    // One car at a time, until the player is alone: a field of one ranks first and stays.
    for (int gone = 2; gone <= 4; ++gone) {
        // Each turn spans one 20 s interval and so takes one car; three turns after the first
        // knock-out leave the player alone out of five.
        h.seconds(20, kFrame);
        EXPECT_FALSE(engine::Ref<PositionManager>(f.rankers[0])->node().is_destroyed());
    }
    EXPECT_EQ(f.rankers[0]->total_Contestants, 1);
    EXPECT_EQ(f.rankers[0]->position, 1);
    EXPECT_EQ(engine::find_all<PositionManager>(true).size(), 1u);
    // Longer than an interval, so a knock-out time passes with only the player left. A field of
    // one is also last, and the flag must stay down.
    h.seconds(30, kFrame);
    EXPECT_FALSE(TimeTOEliminate::Check_Update);
}

TEST(PositionRanking, ThePlayerLastEndsTheRaceWithTheCarUntouched) {
    test::Harness h(test::no_content());
    Field f(h, 8, {{"Varnok", 0}, {"8_8 a", 40}, {"8_8 b", 30}});
    h.frames(1, kFrame);
    PositionManager::Challenge4 = true;
    h.seconds(21.5, kFrame);
    // For the player the ranking only raises this flag. The smoke, the drag and the destruction
    // that an opponent gets are left out, as the checks below show.
    EXPECT_TRUE(TimeTOEliminate::Check_Update);
    Node& car = f.rankers[0]->node();
    EXPECT_FALSE(car.child(0)->active_self());
    EXPECT_FLOAT_EQ(car.get_component<engine::RigidBody>()->drag(), 0);
    EXPECT_TRUE(car.active_self());
}

TEST(PositionRanking, AnOpponentDestroyedMidRaceLeavesTheOthersLists) {
    test::Harness h(test::no_content());
    Field f(h, 7, {{"Varnok", 0}, {"7_7 a", 40}, {"7_7 b", 30}});
    h.seconds(3.5, kFrame);
    EXPECT_EQ(f.rankers[0]->position, 3);
    // Destroyed from outside the ranking, with no knock-out. rankers[1] must not be used from here
    // on, so only entries 0 and 2 are read.
    engine::destroy(f.rankers[1]->node());
    h.frames(2, kFrame);
    EXPECT_EQ(f.rankers[0]->total_Contestants, 2);
    // The player moves from third to second without moving: of the two cars ahead only the one at
    // z 30 is left, and that one becomes first.
    EXPECT_EQ(f.rankers[0]->position, 2);
    EXPECT_EQ(f.rankers[2]->position, 1);
    EXPECT_EQ(f.badge(f.rankers[2]), 1);
}
