// Level 1's finish line in the race scene: the player won through the finish gate, and lost
// behind an opponent through the next gate, with the timeline, the rows, the points and the
// report of each.

#include <gtest/gtest.h>

#include "engine/app/report.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/common/ObjectNames.h"
#include "game/common/SavedKeys.h"
#include "game/player_car/Olvex_AICarController.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/race/ChallengeFinishPoints.h"
#include "game/race/ChallengeLoosePoints.h"
#include "game/race/EnemyFinish.h"
#include "game/race/GameTime.h"
#include "game/race/NextCode.h"
#include "game/race/ScoreCheck.h"
#include "game/race/SelectLevel.h"
#include "tests/support/harness.h"

using engine::Node;
using engine::Prefs;

namespace {

// Starts career level 1 and gives the tests its root, the player car and a few lookups. The
// harness is a member, so it is built before the constructor body writes the saved keys, and those
// keys are written before the load because they decide which level comes up. The node pointers are
// borrowed from the loaded scene and are not owned here.
struct Level1 {
    Level1() {
        Prefs::set_int(keys::EndTutorial, 1);
        Prefs::set_int(keys::StartRace, 1);
        Prefs::set_int(keys::CLevel2, 1);
        Prefs::set_string(keys::PlayerName, "Dusty");
        h.load_scene("PlayScene");
        h.seconds(8);  // past the start chain's hand-over: the clock runs
        root = engine::find("Levels/Challenge 1");
        player = engine::find(names::Varnok);
    }
    Node* gate(const char* name) const {
        return root->find_child(std::string("Finish Line/") + name);
    }
    Node* opponent(int k) const { return engine::find("Levels/Challenge 1/AICars")->child(k); }
    // Puts `car` on the road inside `gate`'s trigger, at rest.
    void into(Node& car, const Node& gate) {
        car.transform().set_position(gate.transform().position() + engine::Vec3(0, 0.6f, 0));
        car.transform().set_rotation(gate.transform().rotation());
        // Speed left over from the race would carry the car on during the three frames below and
        // could take it out of the trigger. A node without a body is simply moved.
        if (auto* body = car.get_component<engine::RigidBody>()) body->set_velocity({0, 0, 0});
        h.frames(3);  // the next physics step finds the car in the trigger
    }
    nlohmann::json race() { return engine::Report::build(h.engine(), 0)["race"]; }
    std::string text(const char* path) const {
        const Node* n = root->find_child(std::string("Result Canvas/LevelComplete/") + path);
        return n ? n->get_component<engine::Text>()->text : "<none>";
    }
    test::Harness h;
    Node* root = nullptr;
    Node* player = nullptr;
};

}  // namespace

TEST(FinishLine, Level1WonThroughTheFinishGate) {
    Level1 r;
    ASSERT_NE(r.root, nullptr);
    ASSERT_NE(r.gate("Finish Gate")->get_component<Challenge1FinishPoint>(), nullptr);
    // Read before the finish, because the win adds the gate's Total to the saved coins and the
    // check below needs the old balance.
    const int coins = Prefs::get_int(keys::Coins, 0);
    r.into(*r.player, *r.gate("Finish Gate"));

    EXPECT_EQ(NextCode::playerPosition, 1);
    EXPECT_EQ(Prefs::get_int(keys::CLevel2, 0), 2);
    EXPECT_EQ(Prefs::get_int(keys::ClearLevel, 0), 2) << "read with default 1, plus 1";
    auto* score = r.gate("Finish Gate")->get_component<ScoreCheck>();
    EXPECT_EQ(score->check_PositionPoints, 480);
    EXPECT_EQ(Prefs::get_int(keys::Coins, 0), coins + score->Total);
    EXPECT_FALSE(engine::find("Rules Canvas/Challenge4/Clock")) << "the race clock is stopped";
    EXPECT_EQ(r.text("LevelComplete_Text"), "Level  Complete");
    EXPECT_EQ(r.text("Rows/Name 1"), "Dusty");
    // The time driven is 150 minus the clock's Seconds: a clock at 138 gives 12, which gTime turns
    // into the row's text.
    EXPECT_EQ(r.text("Rows/Time 1"), RaceGate::gTime(150 - GameTime::timeInstance->Seconds));

    auto* car = r.player->get_component<Olvex_CarControllerV3>();
    // The three frames in into() already took 0.05 s, so this stops near 0.95 s, just short of one
    // second. The 0.2 s step below then lands near 1.15 s, just past it.
    r.h.seconds(0.9);
    EXPECT_TRUE(car->enabled()) << "the car runs on for a second";
    EXPECT_TRUE(r.root->find_child("Result Canvas/YouWin")->active_self());
    EXPECT_TRUE(r.root->find_child("Finish Line/End_Camera")->active_self());
    r.h.seconds(0.2);
    EXPECT_FALSE(car->enabled());
    EXPECT_TRUE(r.player->get_component<engine::RigidBody>()->is_kinematic());
    EXPECT_EQ(r.race()["state"], "finished");
    // Brings the total to about 3.95 s. The next 0.2 s crosses the four-second mark, where YouWin
    // gives way to LevelComplete.
    r.h.seconds(2.8);
    EXPECT_FALSE(r.root->find_child("Result Canvas/LevelComplete")->active_self());
    r.h.seconds(0.2);
    EXPECT_TRUE(r.root->find_child("Result Canvas/LevelComplete")->active_self());
    EXPECT_FALSE(r.root->find_child("Result Canvas/YouWin")->active_self());
    const nlohmann::json race = r.race();
    EXPECT_EQ(race["state"], "finished");
    EXPECT_EQ(race["place"], 1);
    EXPECT_NE(race["panels"].dump().find("LevelComplete"), std::string::npos) << race.dump();
}

TEST(FinishLine, Level1LostBehindAnOpponent) {
    Level1 r;
    Node* first = r.opponent(0);
    ASSERT_EQ(first->tag(), "Enemy");
    EXPECT_EQ(r.opponent(1)->tag(), "Enemy2");
    // The opponent has to arrive first: its passing turns this gate off and the next one on, which
    // is why the player is later put into Lose Gate 1.
    r.into(*first, *r.gate("Finish Gate"));
    EXPECT_EQ(EnemyFinish::position, 1);
    EXPECT_FALSE(r.gate("Finish Gate")->active_self());
    EXPECT_TRUE(r.gate("Lose Gate 1")->active_self()) << "the next gate is shown";
    ASSERT_EQ(SelectLevel::scoreInstance->playerCar.size(), 1u);
    // playerCar collects times in order of arrival, so the opponent's is entry 0 and the player's
    // becomes entry 1.
    const int opponent_time = SelectLevel::scoreInstance->playerCar[0];
    EXPECT_EQ(opponent_time, 150 - GameTime::timeInstance->Seconds);
    r.h.frames(1);
    EXPECT_FALSE(first->get_component<Olvex_AICarController>()->enabled()) << "stopped";
    EXPECT_FALSE(first->get_component<Olvex_CarControllerV3>()->enabled());
    r.h.seconds(0.6);
    EXPECT_TRUE(first->get_component<engine::RigidBody>()->is_kinematic());

    r.h.seconds(3);  // a few seconds behind
    r.into(*r.player, *r.gate("Lose Gate 1"));
    EXPECT_EQ(NextCode::playerPosition, 2);
    EXPECT_EQ(Prefs::get_int(keys::CLevel2, 0), 1) << "a loss does not advance";
    EXPECT_EQ(r.gate("Lose Gate 1")->get_component<ScoreCheck>()->check_PositionPoints, 400);
    EXPECT_EQ(r.text("LevelComplete_Text"), "You  Lose");
    const auto& times = SelectLevel::scoreInstance->playerCar;
    ASSERT_EQ(times.size(), 2u);
    // About 3.7 s lie between the two arrivals (one frame, 0.6 s, 3 s and the three frames of
    // into()), which leaves room for the 3 demanded here.
    EXPECT_GE(times[1], opponent_time + 3);
    EXPECT_EQ(r.text("Rows/Time 1"), RaceGate::gTime(opponent_time));
    EXPECT_EQ(r.text("Rows/Time 2"), RaceGate::gTime(times[1]));
    // The car still on the road gets a made-up time at most 10 s after the player's.
    const std::string third = r.text("Rows/Time 3");
    bool plausible = false;
    // The row holds formatted text, so instead of parsing it the loop formats eleven candidates
    // and looks for a match: with the player at 20, the values 20 to 30.
    for (int t = times[1]; t <= times[1] + 10; ++t) plausible |= third == RaceGate::gTime(t);
    EXPECT_TRUE(plausible) << third;

    // Together with the three frames in into() this passes the four-second mark at which the
    // result panel opens.
    r.h.seconds(4.1);
    EXPECT_TRUE(r.root->find_child("Result Canvas/LevelComplete")->active_self());
    EXPECT_TRUE(r.root->find_child("Result Canvas/LevelComplete/Loose")->active_self());
    EXPECT_FALSE(r.root->find_child("Result Canvas/LevelComplete/Win")->active_self());
    const nlohmann::json race = r.race();
    EXPECT_EQ(race["state"], "lost");
    EXPECT_EQ(race["place"], 2);
    // Two arrivals are expected although row 3 also shows a time: the made-up one does not count
    // as an arrival.
    EXPECT_EQ(race["arrivals_s"].size(), 2u);
}
