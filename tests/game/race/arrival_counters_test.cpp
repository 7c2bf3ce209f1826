// The finish line's counters and gates on small fixtures: the counter hears a contact before
// the gate on the same object, sparks are no cars, the counters' kinds, the drift level's gate
// and its rate panel, a lose gate without a race clock, and the plain win and lose triggers.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/ads_services/RateUS.h"
#include "game/ads_services/RateUsHandler.h"
#include "game/common/SavedKeys.h"
#include "game/race/ChallengeFinishPoints.h"
#include "game/race/ChallengeLoosePoints.h"
#include "game/race/EnemyFinish.h"
#include "game/race/FinishPoint.h"
#include "game/race/GameTime.h"
#include "game/race/LosePoint.h"
#include "game/race/NextCode.h"
#include "game/race/ScoreCheck.h"
#include "game/race/SelectLevel.h"
#include "game/race/level1secondnoset.h"
#include "tests/support/harness.h"

using engine::Node;
using engine::Prefs;
using engine::Vec3;

namespace {

// A car: a tagged body with its collider on a child, as the game's cars carry theirs.
engine::RigidBody& car(const char* name, const char* tag, Vec3 at, int colliders = 1) {
    Node& n = engine::create_node(name);
    n.set_tag(tag);
    n.transform().set_position(at);
    auto& body = n.add_component<engine::RigidBody>();
    body.set_use_gravity(false);
    for (int i = 0; i < colliders; ++i) {
        Node& c = engine::create_node("Body Collider", &n);
        c.transform().set_local_position({0, 0, 1.2f * i});
        c.add_component<engine::BoxCollider>(Vec3(1.6f, 1, 1));
    }
    return body;
}

Node& gate(const char* name, bool shown) {
    Node& g = engine::create_node(name);
    g.transform().set_position({0, 0, 10});
    g.add_component<engine::BoxCollider>(Vec3(12, 6, 4)).set_trigger(true);
    g.set_active(shown);
    return g;
}

// Steps until `body` (moving at 10 m/s) has gone through the gates.
void drive(test::Harness& h, engine::RigidBody& body) {
    body.set_velocity({0, 0, 10});
    h.seconds(2.5, 0.02);
}

}  // namespace

// The gate pays the place its counter writes in the very same contact, even when the gate
// component was added to the object first.
TEST(ArrivalCounters, TheCounterHearsTheContactBeforeTheGate) {
    test::Harness h(test::no_content());
    EnemyFinish::position = 0;
    NextCode::playerPosition = 0;
    Challenge7FinishPoint* finish = nullptr;
    engine::RigidBody* player = nullptr;
    h.build([&] {
        Node& g = gate("Finish Gate", true);
        finish = &g.add_component<Challenge7FinishPoint>();
        g.add_component<ScoreCheck>();
        auto& counter = g.add_component<EnemyFinish>();
        counter.Finsih_Point = &g;
        engine::create_node("Spark Shower").set_tag("Spark");
        player = &car("Varnok", "Player", {0, 0, 0});
    });
    // A spark through the gate first: no arrival.
    engine::RigidBody* spark = nullptr;
    h.build([&] { spark = &car("Spark", "Spark", {3, 0, 0}); });
    drive(h, *spark);
    EXPECT_EQ(EnemyFinish::position, 0);
    EXPECT_FALSE(finish->adOnce);
    drive(h, *player);
    EXPECT_EQ(EnemyFinish::position, 1);
    EXPECT_EQ(NextCode::playerPosition, 1);
    EXPECT_TRUE(finish->adOnce);
    EXPECT_EQ(finish->node().get_component<ScoreCheck>()->check_PositionPoints, 480)
        << "paid for place 1, not for the place before the contact";
}

// Two colliders of one opponent: EnemyFinish and EnemyFinish2 count the first only, and pass the
// line on; EnemyFinish3 passes it on at each contact; EnemyFinish4 records a time per contact
// and passes the line on when the car leaves.
TEST(ArrivalCounters, EachKindHandlesTwoCollidersOfItsCar) {
    struct Case {
        const char* tag;
        int kind;
        int positions;  // EnemyFinish::position after the car
        bool passedAtContact;
    };
    for (const Case& c : {Case{"Enemy", 1, 1, true}, Case{"Enemy2", 2, 1, true},
                          Case{"Enemy3", 3, 1, true}, Case{"Enemy4", 4, 1, false}}) {
        SCOPED_TRACE(c.tag);
        test::Harness h(test::no_content());
        EnemyFinish::position = 0;
        Node *first = nullptr, *next = nullptr;
        engine::RigidBody* opponent = nullptr;
        h.build([&] {
            engine::create_node("Level Activator").add_component<SelectLevel>();
            first = &gate("Gate", true);
            next = &gate("Next Gate", false);
            auto& counter = first->add_component<EnemyFinish>();
            ArrivalCounter* own = &counter;
            if (c.kind == 2) own = &first->add_component<EnemyFinish2>();
            if (c.kind == 3) own = &first->add_component<EnemyFinish3>();
            if (c.kind == 4) own = &first->add_component<EnemyFinish4>();
            for (ArrivalCounter* k : {static_cast<ArrivalCounter*>(&counter), own}) {
                k->Finsih_Point = first;
                k->Next_Point = next;
            }
            opponent = &car("Opponent", c.tag, {0, 0, 0}, 2);
            own->EnemyCar = &opponent->node();
            counter.EnemyCar = own->EnemyCar;
        });
        opponent->set_velocity({0, 0, 10});
        h.seconds(0.9, 0.02);  // the front collider in the gate
        EXPECT_EQ(EnemyFinish::position, c.positions);
        EXPECT_EQ(next->active_self(), c.passedAtContact);
        h.seconds(2.5, 0.02);
        EXPECT_TRUE(next->active_self());
        EXPECT_FALSE(first->active_self());
        EXPECT_EQ(EnemyFinish::position, c.positions) << "one arrival";
        EXPECT_TRUE(opponent->is_kinematic()) << "the car is stopped";
        EXPECT_TRUE(SelectLevel::scoreInstance->playerCar.empty()) << "no race clock, no time";
    }
}

// The drift level's gate: one point short loses, pays the place and shows "You"; enough points
// win. The rate panel opens in place of the result panel until the player has rated, and
// leads on to it.
TEST(DriftGate, ShortOfTheDriftPointsLosesAndTheRatePanelLeadsOn) {
    struct Case {
        int tds;
        int rateUs;
        bool won;
        const char* shown;  // after 4 s
    };
    for (const Case& c :
         {Case{99, 0, false, "RateUS"}, Case{100, 0, true, "RateUS"},
          Case{100, 1, true, "LevelComplete"}, Case{100, 7, true, "LevelComplete"}}) {
        SCOPED_TRACE(testing::Message() << "TDS " << c.tds << ", RateUs " << c.rateUs);
        test::Harness h(test::no_content());
        Prefs::set_int(keys::TDS, c.tds);
        Prefs::set_int(keys::RateUs, c.rateUs);
        Prefs::set_int(keys::CLevel2, 6);
        EnemyFinish::position = 0;
        Challenge6FinishPoints* gate_ = nullptr;
        Node *panel = nullptr, *rate = nullptr, *lose = nullptr;
        engine::RigidBody* player = nullptr;
        engine::Text* name = nullptr;
        RateUS* rating = nullptr;
        h.build([&] {
            Node& g = gate("Finish Gate", true);
            g.add_component<EnemyFinish>().Finsih_Point = &g;
            gate_ = &g.add_component<Challenge6FinishPoints>();
            g.add_component<ScoreCheck>();
            gate_->RequiredDriftPoint = 100;
            panel = &engine::create_node("LevelComplete");
            panel->set_active(false);
            rate = &engine::create_node("RateUS");
            rate->set_active(false);
            rating = &rate->add_component<RateUS>();
            rating->RateUsPannels = rate;
            rating->LevelCompletePannel = panel;
            lose = &engine::create_node("Lose");
            lose->set_active(false);
            name = &engine::create_node("Name").add_component<engine::Text>();
            gate_->Name.emplace_back(name);
            gate_->LevelComplete = panel;
            gate_->RateUS_Pannel = rate;
            gate_->Lose = lose;
            gate_->Finsih_Point = &g;
            player = &car("Varnok", "Player", {0, 0, 0});
            gate_->Varnok = &player->node();
        });
        drive(h, *player);
        EXPECT_EQ(gate_->node().get_component<ScoreCheck>()->check_PositionPoints, 480)
            << "the place pays either way";
        EXPECT_EQ(name->text == "You", !c.won);
        EXPECT_EQ(lose->active_self(), !c.won);
        EXPECT_EQ(Prefs::get_int(keys::CLevel2, 0), c.won ? 7 : 6);
        h.seconds(3.5);  // the panel opens 4 s after the arrival
        EXPECT_NE(engine::find(c.shown), nullptr) << c.shown;
        if (std::string(c.shown) == "RateUS") {
            EXPECT_EQ(engine::find("LevelComplete"), nullptr);
            // Rating leads on to the result panel, saved even when the store does not open.
            rating->Star4();
            rating->RateUs();
            EXPECT_EQ(Prefs::get_int(keys::RateUs, 0), 1);
            EXPECT_TRUE(panel->active_self());
            EXPECT_FALSE(rate->active_self());
        }
    }
}

TEST(RatePanel, StarsOfferThanksOrTheRating) {
    test::Harness h(test::no_content());
    RateUS* rate = nullptr;
    std::vector<Node*> glows;
    Node *thanks = nullptr, *button = nullptr;
    h.build([&] {
        rate = &engine::create_node("RateUS").add_component<RateUS>();
        for (int i = 0; i < 5; ++i) {
            glows.push_back(&engine::create_node("Glow"));
            rate->Star_Glow.emplace_back(glows.back());
        }
        thanks = &engine::create_node("Thanks");
        button = &engine::create_node("RateUsButton");
        rate->Thanks = thanks;
        rate->RateUsButton = button;
    });
    struct Case {
        int stars;
        bool rateOffered;
    };
    for (const Case& c : {Case{1, false}, Case{3, false}, Case{4, true}, Case{5, true}}) {
        SCOPED_TRACE(c.stars);
        rate->invoke("Star" + std::to_string(c.stars));
        for (int i = 0; i < 5; ++i) EXPECT_EQ(glows[i]->active_self(), i < c.stars) << i;
        EXPECT_EQ(button->active_self(), c.rateOffered);
        EXPECT_EQ(thanks->active_self(), !c.rateOffered);
    }
}

TEST(RatePanel, TheRatingDialogLightsStarsAndMailsSupport) {
    test::Harness h(test::no_content());
    RateUsHandler* dialog = nullptr;
    std::vector<Node*> stars;
    Node *no = nullptr, *bad = nullptr, *good = nullptr;
    h.build([&] {
        dialog = &engine::create_node("Rate Dialog").add_component<RateUsHandler>();
        for (int i = 0; i < 5; ++i) {
            stars.push_back(&engine::create_node("Star"));
            stars.back()->set_active(false);
            dialog->stars_.emplace_back(stars.back());
        }
        no = &engine::create_node("No");
        bad = &engine::create_node("Bad");
        good = &engine::create_node("Good");
        dialog->no_btn = no;
        dialog->bad_text = bad;
        dialog->good_text = good;
    });
    h.frames(1);
    EXPECT_FALSE(bad->active_self());
    EXPECT_FALSE(good->active_self());
    struct Case {
        int count, lit;
        bool good;
    };
    for (const Case& c : {Case{0, 1, false}, Case{2, 3, false}, Case{3, 4, true}}) {
        dialog->StarsPressed(c.count);
        int lit = 0;
        for (Node* s : stars) lit += s->active_self();
        EXPECT_EQ(lit, c.lit) << c.count;
        EXPECT_EQ(good->active_self(), c.good);
        EXPECT_EQ(bad->active_self(), !c.good);
        EXPECT_FALSE(no->active_self());
    }
    EXPECT_EQ(RateUsHandler::MailLink("help@example.com"),
              "mailto:help@example.com?subject=Varnok%20Trail%20Drift%203D%20Game&body=");
    EXPECT_EQ(RateUsHandler::MyEscapeURL("a+b c"), "a%2Bb%20c");
}

namespace {

// The player's collider, for calling a trigger's contact directly.
engine::Collider& player_collider() {
    Node& car = engine::create_node("Varnok");
    car.set_tag("Player");
    Node& c = engine::create_node("Body Collider", &car);
    return c.add_component<engine::BoxCollider>(Vec3(1));
}

}  // namespace

// On a level without a live race clock the lose gate makes up the player's time as the finish
// gates do, rather than reading a clock that never ran.
TEST(LoseGate, WithoutARaceClockThePlayersTimeIsMadeUp) {
    test::Harness h(test::no_content());
    SelectLevel* level = nullptr;
    Challenge7LoosePoint* lose = nullptr;
    engine::Collider* player = nullptr;
    std::vector<engine::Text*> times;
    h.build([&] {
        level = &engine::create_node("Level Activator").add_component<SelectLevel>();
        Node& g = gate("Lose Gate 1", true);
        lose = &g.add_component<Challenge7LoosePoint>();
        for (int i = 0; i < 3; ++i) {
            times.push_back(&engine::create_node("Time").add_component<engine::Text>());
            lose->ShowTime.emplace_back(times.back());
        }
        Node& clock = engine::create_node("Clock");
        clock.add_component<GameTime>().set_enabled(false);  // never started
        lose->GameTime = &clock;
        player = &player_collider();
    });
    h.frames(1);
    NextCode::playerPosition = 2;
    lose->on_trigger_begin(*player);
    ASSERT_EQ(level->playerCar.size(), 1u);
    EXPECT_GE(level->playerCar[0], 1);
    EXPECT_LE(level->playerCar[0], 44);
    EXPECT_EQ(times[0]->text, RaceGate::gTime(level->playerCar[0]));
    lose->on_trigger_begin(*player);
    EXPECT_EQ(level->playerCar.size(), 1u) << "once per activation";
}

TEST(RaceGate, TimeTextIsTwoDigitMinutesAndSeconds) {
    for (const auto& [s, text] : std::vector<std::pair<int, std::string>>{
             {0, "00:00"}, {75, "01:15"}, {600, "10:00"}, {6000, "100:00"}})
        EXPECT_EQ(RaceGate::gTime(s), text) << s;
}

// The plain win trigger pays its coins once; the plain lose trigger shows the banner at 0.5 s,
// the game over panel at 3.5 s and stops the game at 3.7 s; the retiring trigger switches a lose
// gate's counting and paying off.
TEST(PlainTriggers, WinPaysOnceLoseStopsTheGameAndARetiredGateKeepsQuiet) {
    test::Harness h(test::no_content());
    Prefs::set_int(keys::Coins, 10);
    FinishPoint* win = nullptr;
    LosePoint* lose = nullptr;
    level1secondnoset* retire = nullptr;
    Node *banner = nullptr, *over = nullptr, *third = nullptr;
    engine::Collider* player = nullptr;
    h.build([&] {
        win = &gate("Win Trigger", true).add_component<FinishPoint>();
        win->Score = 250;
        Node& l = gate("Lose Trigger", true);
        lose = &l.add_component<LosePoint>();
        lose->Lose_Point = &l;
        banner = &engine::create_node("YouLose");
        banner->set_active(false);
        over = &engine::create_node("GameOver");
        over->set_active(false);
        lose->YouLose = banner;
        lose->GameOver = over;
        third = &gate("Lose Gate 2", true);
        third->add_component<EnemyFinish>();
        third->add_component<Challenge1LoosePoint>();
        third->add_component<ScoreCheck>();
        retire = &gate("Retire", true).add_component<level1secondnoset>();
        retire->thirdpositionobejct = third;
        player = &player_collider();
    });
    win->on_trigger_begin(*player);
    win->on_trigger_begin(*player);
    EXPECT_EQ(Prefs::get_int(keys::Coins, 0), 260);

    lose->on_trigger_begin(*player);
    EXPECT_FALSE(lose->node().get_component<engine::BoxCollider>()->enabled());
    h.seconds(0.45);
    EXPECT_FALSE(banner->active_self());
    h.seconds(0.1);
    EXPECT_TRUE(banner->active_self());
    h.seconds(3.05);
    EXPECT_TRUE(over->active_self());
    EXPECT_FALSE(banner->active_self());
    EXPECT_EQ(engine::Time::time_scale(), 1);
    h.seconds(0.2);
    EXPECT_EQ(engine::Time::time_scale(), 0);
    engine::Time::set_time_scale(1);

    retire->on_trigger_begin(*player);
    EXPECT_FALSE(third->get_component<EnemyFinish>()->enabled());
    EXPECT_FALSE(third->get_component<Challenge1LoosePoint>()->enabled());
    EXPECT_FALSE(third->get_component<ScoreCheck>()->enabled());
    EXPECT_FALSE(third->get_component<engine::BoxCollider>()->enabled());
}
