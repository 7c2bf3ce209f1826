// The result board: its place line and flat points, Next, Last and the last level, the level
// skip and the score doubling by rewarded video, the drift levels' board and the bookkeeping
// keys.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/services/ad_networks.h"
#include "engine/services/secondary_ads.h"
#include "engine/ui/text.h"
#include "game/ads_services/MyGlobalValues.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneNames.h"
#include "game/common/Tags.h"
#include "game/player_car/DriftManager.h"
#include "game/race/ButtonsCode.h"
#include "game/race/DoubleScore.h"
#include "game/race/DriftLevelScoreCheck.h"
#include "game/race/EnemyFinish.h"
#include "game/race/NextCode.h"
#include "game/race/ScoreCheck.h"
#include "game/race/ScoreValue_Updater.h"
#include "tests/support/harness.h"

namespace {

using engine::Prefs;

engine::Text& text(const std::string& name, engine::Node* parent = nullptr) {
    return engine::create_node(name, parent).add_component<engine::Text>();
}

// The node is switched off at once, so a test that later finds it active knows the board's code
// turned it on.
engine::Node& hidden(const std::string& name, engine::Node* parent) {
    engine::Node& n = engine::create_node(name, parent);
    n.set_active(false);
    return n;
}

// A result panel with the board, its score object, the notices and the doubling button, in a
// scene "PlayScene"; the garage and the level screen are empty scenes that count their loads.
struct Board {
    // The pointers stay null until build_board fills them, and they belong to the first load of
    // the race scene. Once a button or a granted skip has left or reloaded that scene, the tests
    // read saved keys, statics and the load counters instead.
    NextCode* next = nullptr;
    DoubleScore* doubling = nullptr;
    ScoreCheck* score = nullptr;
    engine::Text* place = nullptr;
    engine::Text* doubled = nullptr;
    engine::Node* internet = nullptr;
    engine::Node* notice = nullptr;
    engine::Node* noticeDouble = nullptr;
    engine::Node* doubleButton = nullptr;
    engine::Node* promotion = nullptr;
    engine::Node* first = nullptr;
    engine::Node* second = nullptr;
};

// The scene builders hold this by reference, so it has to outlive every scene load a test can
// cause.
struct Loads {
    int play = 0, garage = 0, levels = 0;
};

Board build_board(test::Harness& h, Loads& loads) {
    Board b;
    // The two target scenes are registered before the board exists, so that a button can lead to
    // them; their builders only count.
    h.engine().scenes().register_scene(scenes::Garage, [&loads] { ++loads.garage; });
    h.engine().scenes().register_scene(scenes::LevelSelection, [&loads] { ++loads.levels; });
    h.load_scene(scenes::PlayScene, [&b, &loads] {
        ++loads.play;
        // A reload runs this builder again after build_board has returned, when the captured b may
        // be gone. Returning here keeps later loads from writing through it, and leaves the
        // reloaded race scene empty.
        if (loads.play > 1) return;
        engine::Node& panel = engine::create_node("LevelComplete");
        engine::Node& scoreObj = engine::create_node("Score", &panel);
        b.score = &scoreObj.add_component<ScoreCheck>();
        b.score->Total_Points = &text("Total_Points", &scoreObj);
        b.internet = &hidden("No Internet", &panel);
        b.notice = &hidden("No Video", &panel);
        b.noticeDouble = &hidden("No Video Double", &panel);
        b.promotion = &hidden("Promotion", &panel);
        // First begins active and Second hidden, the reverse of what the board's start leaves, so
        // the swap shows up in the checks.
        b.first = &engine::create_node("First", &panel);
        b.second = &hidden("Second", &panel);
        b.doubleButton = &engine::create_node("Double", &panel);
        b.place = &text("Place", &panel);
        b.doubled = &text("Total_Score", &panel);

        b.next = &panel.add_component<NextCode>();
        // The links are set inside the builder, before the frame below, because the board's start
        // already uses the place text, the two parts, the promotion and the score object.
        b.next->secondaryID = "test-game";
        b.next->scoreObj = &scoreObj;
        b.next->randText = b.place;
        b.next->InternetAvaliability = b.internet;
        b.next->AdNotAvailable = b.notice;
        b.next->firstObject = b.first;
        b.next->secondObject = b.second;
        b.next->localAds = b.promotion;
        b.doubling = &b.doubleButton->add_component<DoubleScore>();
        b.doubling->secondaryID = "test-game";
        b.doubling->Total_Score = b.doubled;
        b.doubling->Double_Score = b.doubleButton;
        b.doubling->AdnotAvailable = b.noticeDouble;
    });
    // One frame lets the start code of the components run, so callers receive a board that has
    // already written its place line and paid any flat points.
    h.frames(1);
    return b;
}

TEST(NextCode, PlaceLineShowsOnlyPlacesOneToSixAndNothingOnLevelFive) {
    struct Case {
        int place, level;
        std::string line;
    };
    for (const Case& c :
         {Case{1, 1, "1st Position"}, Case{3, 7, "3rd Position"}, Case{6, 9, "6th Position"},
          Case{7, 9, ""}, Case{0, 1, ""}, Case{-2, 1, ""}, Case{1, 5, ""}, Case{2, 5, ""}}) {
        SCOPED_TRACE(c.place);
        test::Harness h(test::no_content());
        // The static place and the saved level must both be set before the board is built, since
        // its start turns them into the line. Place 3 on level 7 gives "3rd Position", while place
        // 1 on level 5 gives an empty line, as do places 0, -2 and 7.
        NextCode::playerPosition = c.place;
        Prefs::set_int(keys::StartRace, c.level);
        Loads loads;
        Board b = build_board(h, loads);
        EXPECT_EQ(b.place->text, c.line);
        EXPECT_EQ(NextCode::instance.get(), b.next);
        // The board's start swaps the panel's parts and shows the promotion.
        EXPECT_FALSE(b.first->active_self());
        EXPECT_TRUE(b.second->active_self());
        EXPECT_TRUE(b.promotion->active_self());
    }
}

// Levels 2, 3, 4, 8 and 11 pay as soon as the board starts, with no button pressed; 1, 5 and 15
// must leave the 1000 coins alone.
TEST(NextCode, RuleLevelsPayTheFlatSecondPlaceWhenTheBoardStarts) {
    for (int level : {2, 3, 4, 8, 11, 1, 5, 15}) {
        SCOPED_TRACE(level);
        test::Harness h(test::no_content());
        Prefs::set_int(keys::StartRace, level);
        Prefs::set_int(keys::Coins, 1000);
        Loads loads;
        Board b = build_board(h, loads);
        const bool pays = level == 2 || level == 3 || level == 4 || level == 8 || level == 11;
        if (pays) {
            // 400 is what place index 1 earns in the place table. The 150 time points come
            // although this scene has no race clock, so they are a fixed amount here.
            EXPECT_EQ(b.score->check_PositionPoints, 400);
            EXPECT_EQ(b.score->check_Time_Points, 150);
            // Distance gives 200 to 399 and drift 20 to 119 at random, so the total can only be
            // bounded: 770 at the least, 1068 at the most.
            EXPECT_GE(b.score->Total, 400 + 200 + 20 + 150);
            EXPECT_LE(b.score->Total, 400 + 399 + 119 + 150);
        }
        // Comparing with the board's own Total makes the check exact in spite of the random parts,
        // and also shows that the total was paid a single time.
        EXPECT_EQ(h.pref_int(keys::Coins), 1000 + (pays ? b.score->Total : 0));
    }
}

TEST(NextCode, NextAndLastReloadTheRaceAndTheLastLevelLeadsToTheLevelScreen) {
    struct Case {
        const char* button;
        int level;
        int startRace;  // afterwards
        // After Next this key still holds the level just raced, for example 7 while StartRace
        // moves on to 8. N_Last sets both keys back to 1.
        int clevel2;
        bool restart;
        // The load made by build_board counts as well, so play is 2 when the race was reloaded and
        // 1 when the button led elsewhere.
        int play, levels;  // loads of the race scene and of the level screen
    };
    for (const Case& c :
         {Case{"N_Start", 7, 8, 7, true, 2, 0}, Case{"N_Start", 14, 15, 14, true, 2, 0},
          Case{"N_Start", 15, 15, 15, false, 1, 1}, Case{"N_Last", 9, 1, 1, true, 2, 0}}) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.level));
        test::Harness h(test::no_content());
        // The flag is a class static and may still hold the value of an earlier case, which would
        // hide a button that fails to set it.
        ButtonsCode::isLevelReStart = false;
        Prefs::set_int(keys::StartRace, c.level);
        Prefs::set_int(keys::CLevel2, c.level);
        Prefs::set_int(keys::Levels, 1);
        Loads loads;
        Board b = build_board(h, loads);
        // A stopped clock and a non-zero opponent count are set on purpose, so that the values 1
        // and 0 expected below can only come from the button.
        engine::Time::set_time_scale(0);
        EnemyFinish::position = 3;
        // The button is invoked by its method name, and the frames that follow give the call and
        // the scene load it asks for time to happen.
        b.next->invoke(c.button);
        h.frames(3);
        EXPECT_EQ(h.pref_int(keys::StartRace), c.startRace);
        EXPECT_EQ(h.pref_int(keys::CLevel2), c.clevel2);
        // The default of -1 tells a stored 0 apart from a key that was removed.
        EXPECT_EQ(h.pref_int(keys::Levels, -1), 0);
        EXPECT_EQ(ButtonsCode::isLevelReStart, c.restart);
        EXPECT_EQ(engine::Time::time_scale(), 1);
        EXPECT_EQ(loads.play, c.play);
        EXPECT_EQ(loads.levels, c.levels);
        EXPECT_EQ(loads.garage, 0);
        if (std::string(c.button) == "N_Start") {
            EXPECT_EQ(EnemyFinish::position, 0);
        }
    }
}

enum class Video { Offline, NotReady, Failed, Skipped, Finished };

// Prepares the ad doubles for one outcome. It has to run before the board is built, because the
// videos load during the second that the tests wait afterwards. Finished needs no script of its
// own: the unscripted networks load a video and play it through in the one second set here.
void script(Video v) {
    engine::FullscreenTiming timing;
    timing.rewarded_seconds = 1;
    timing.skip_after_seconds = 0.3;
    engine::AdNetworks::set_timing(timing);
    engine::AdNetworks::set_auto_dismiss(true);
    engine::Device::set_reachability(v == Video::Offline
                                         ? engine::Reachability::NotReachable
                                         : engine::Reachability::ViaLocalAreaNetwork);
    using engine::LoadOutcome;
    using engine::ShowOutcome;
    // An unfilled "video" is what brings up the no-video notice. Failed and Skipped instead let
    // "rewardedVideo" load and script how its showing ends, which the board reports in the log.
    if (v == Video::NotReady) engine::SecondaryAds::set_script("video", {LoadOutcome::NoFill});
    if (v == Video::Failed)
        engine::SecondaryAds::set_script("rewardedVideo",
                                         {LoadOutcome::Fill, 0.25, ShowOutcome::Fail});
    if (v == Video::Skipped)
        engine::SecondaryAds::set_script("rewardedVideo",
                                         {LoadOutcome::Fill, 0.25, ShowOutcome::Skip});
}

// Collects only the two lines the ad callbacks write, so that other log output cannot disturb an
// exact comparison. The sink holds a pointer to this object, so the object must not be copied or
// moved while it is registered.
struct LogLines {
    std::vector<std::string> lines;
    int id;
    LogLines() {
        id = engine::log::add_sink([this](engine::LogLevel, std::string_view t) {
            if (t == "Ad failed" || t == "Ad Skipped") lines.emplace_back(t);
        });
    }
    // The sink is removed before the vector it writes to is destroyed.
    ~LogLines() { engine::log::remove_sink(id); }
};

// Both buttons over the same five outcomes, behind a result panel that holds the game's time
// at 0 and with the ad manager blocked: these videos play whatever the block says.
TEST(ResultBoardVideos, SkipAndDoublingGrantOnlyAFinishedVideoAndOnlyOnce) {
    struct Case {
        Video video;
        const char* log;
        bool internetPanel, notice, granted;
    };
    // An empty log text means that neither line may appear. In the offline row the internet panel
    // applies to the skip button alone.
    const Case cases[] = {{Video::Offline, "", true, false, false},
                          {Video::NotReady, "", false, true, false},
                          {Video::Failed, "Ad failed", false, false, false},
                          {Video::Skipped, "Ad Skipped", false, false, false},
                          {Video::Finished, "", false, false, true}};
    for (const Case& c : cases) {
        for (bool skip : {true, false}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.video)) + (skip ? " skip" : " double"));
            test::Harness h(test::no_content());
            // The outcome is fixed before the board exists, so the first load already follows it.
            script(c.video);
            ZelvoPkg::MyGlobalValues::isAdsBlock = true;
            Prefs::set_int(keys::StartRace, 7);
            Prefs::set_int(keys::CLevel, 6);
            Prefs::set_int(keys::CLevel2, 7);
            Prefs::set_int(keys::Score, 1000);
            Prefs::set_int(keys::Score_Current, 120);
            Loads loads;
            Board b = build_board(h, loads);
            h.seconds(1);  // the videos load
            // Time stops only after the videos have loaded. From here on the video and the hiding
            // of the notice have to run on real time, or the checks below would fail.
            engine::Time::set_time_scale(0);
            LogLines log;
            if (skip)
                b.next->ShowAd();
            else
                b.doubling->ScoreDouble();
            // A finished skip leaves the race scene, and the panel with it.
            engine::Ref<engine::Node> notice(skip ? b.notice : b.noticeDouble);
            // The panels are checked right after the press, well before the one-second video can
            // end.
            h.frames(1);
            // The doubling tests no network: offline it finds no video ready.
            const bool offline_notice = !skip && c.video == Video::Offline;
            EXPECT_EQ(b.internet->active_self(), skip && c.internetPanel);
            EXPECT_EQ(notice->active_self(), c.notice || offline_notice);
            // Long enough for the video to end and for a notice to be hidden again.
            h.seconds(2.5);
            // The reference is empty when the node went away with its scene, which counts as
            // hidden.
            EXPECT_TRUE(!notice || !notice->active_self());  // hidden in real time
            EXPECT_EQ(log.lines,
                      c.log[0] ? std::vector<std::string>{c.log} : std::vector<std::string>{});
            if (skip) {
                // A granted skip moves all three level keys on by one, 7 to 8, 6 to 7 and 7 to 8,
                // and goes to the garage, where the Next button would reload the race.
                EXPECT_EQ(h.pref_int(keys::StartRace), c.granted ? 8 : 7);
                EXPECT_EQ(h.pref_int(keys::CLevel), c.granted ? 7 : 6);
                EXPECT_EQ(h.pref_int(keys::CLevel2), c.granted ? 8 : 7);
                EXPECT_EQ(loads.garage, c.granted ? 1 : 0);
                EXPECT_EQ(ButtonsCode::isLevelReStart, c.granted);
                // The checks below read the doubling button, which is gone once a granted skip has
                // left the scene.
                continue;
            }
            // Doubling adds the race's points a second time to both keys: 1000 + 120 = 1120 for
            // the overall score and 120 + 120 = 240 for the current one.
            EXPECT_EQ(h.pref_int(keys::Score), c.granted ? 1120 : 1000);
            EXPECT_EQ(h.pref_int(keys::Score_Current), c.granted ? 240 : 120);
            // The button disappears only with the grant, so after a failed or skipped video the
            // player can still press it.
            EXPECT_EQ(b.doubleButton->active_self(), !c.granted);
            if (c.granted) {
                EXPECT_EQ(b.doubled->text, "240");
            }
            // A second result of the same video changes nothing.
            b.doubling->AdCallbackhanler(engine::ShowResult::Finished);
            h.seconds(1);
            // This holds without a grant too: a Finished result that arrives after a failed,
            // skipped or unplayed video leaves the 120 as it was.
            EXPECT_EQ(h.pref_int(keys::Score_Current), c.granted ? 240 : 120);
        }
    }
}

// Both results arrive while the video is still showing, so the first one has to use up the pending
// skip. Level 3 becomes 4, and a second grant would make it 5.
TEST(NextCode, ASecondResultOfTheSkipVideoSkipsNothingMore) {
    test::Harness h(test::no_content());
    script(Video::Finished);
    Prefs::set_int(keys::StartRace, 3);
    Loads loads;
    Board b = build_board(h, loads);
    h.seconds(1);
    b.next->ShowAd();
    // The video lasts one second, so 0.05 seconds leaves it running and its own result still to
    // come.
    h.seconds(0.05);
    b.next->AdCallbackhanler(engine::ShowResult::Finished);  // before the video's own result
    b.next->AdCallbackhanler(engine::ShowResult::Finished);
    // No frame runs between the callbacks and this check, so the callback itself must write the
    // key.
    EXPECT_EQ(h.pref_int(keys::StartRace), 4);
}

// There is no level after 15: the saved level stays, the level screen opens in place of the
// garage, and the restart flag is not raised.
TEST(NextCode, SkippingTheLastLevelLeadsToTheLevelScreen) {
    test::Harness h(test::no_content());
    script(Video::Finished);
    Prefs::set_int(keys::StartRace, 15);
    Loads loads;
    Board b = build_board(h, loads);
    h.seconds(1);
    b.next->ShowAd();
    h.seconds(3);
    EXPECT_EQ(h.pref_int(keys::StartRace), 15);
    EXPECT_EQ(loads.levels, 1);
    EXPECT_EQ(loads.garage, 0);
    EXPECT_FALSE(ButtonsCode::isLevelReStart);
}

// Check2: place points 25, distance 250..499, no time points, and the drift total when the
// player reaches the trigger; the coins get the plain total, the score keys the doubled one.
TEST(DriftLevelScoreCheck, PaysTheDriftTotalOnceWhenThePlayerReachesTheLine) {
    test::Harness h(test::no_content());
    DriftLevelScoreCheck* board = nullptr;
    DriftManager* drift = nullptr;
    engine::Text* final_text = nullptr;
    engine::Text *total = nullptr, *doubled = nullptr, *drift_points = nullptr;
    engine::BoxCollider* player = nullptr;
    engine::BoxCollider* other = nullptr;
    h.build([&] {
        engine::Node& d = engine::create_node("Drift");
        drift = &d.add_component<DriftManager>();
        // A disabled manager does not run its own updates, so the drift total set by hand below
        // stays as the test wrote it.
        drift->set_enabled(false);
        final_text = &text("Total Drift Score");
        engine::Node& trigger = engine::create_node("Drift Board");
        board = &trigger.add_component<DriftLevelScoreCheck>();
        // Selects the variant with 25 place points and no time points; it must be set before the
        // first frame, in which those points are fixed.
        board->Check2 = true;
        board->myDriftScoreFinal = drift;
        board->TotalDriftScoreTextFinal = final_text;
        board->Total_Points = total = &text("Total_Points");
        board->Total_Score = doubled = &text("Total_Score");
        board->Drift_Points = drift_points = &text("Drift_Points");
        engine::Node& car = engine::create_node("Varnok");
        car.set_tag(tags::Player);
        // The car's collider sits on an untagged part of it.
        player = &engine::create_node("Body", &car).add_component<engine::BoxCollider>();
        other = &engine::create_node("Opponent").add_component<engine::BoxCollider>();
    });
    Prefs::set_int(keys::Coins, 500);
    h.frames(1);
    EXPECT_EQ(board->TotalAmount, 100);
    EXPECT_EQ(board->check_PositionPoints, 25);
    EXPECT_GE(board->check_Distance_Points, 250);
    EXPECT_LE(board->check_Distance_Points, 499);
    EXPECT_EQ(board->check_Time_Points, 0);

    // The total and the shown text agree on 250 once the fraction is dropped, so the drift points
    // must come out as 250 and not 251.
    drift->totalDriftScore = 250.7f;
    final_text->text = "250";
    // The handler is called directly, with no physics step. This collider has no Player tag on
    // itself or above it, so nothing may be paid.
    board->on_trigger_begin(*other);
    h.frames(1);
    EXPECT_EQ(h.pref_int(keys::Coins), 500);

    board->on_trigger_begin(*player);
    h.frames(1);
    // With 300 distance points, for example, the plain total is 25 + 300 + 250 = 575: the coins
    // rise from 500 to 1075, and both score keys hold 1150.
    const int plain = 25 + board->check_Distance_Points + 250;
    EXPECT_EQ(board->check_Drift_Points, 250);
    EXPECT_EQ(board->Total, plain);
    EXPECT_EQ(board->Total_ScoreCount, 2 * plain);
    EXPECT_EQ(h.pref_int(keys::Coins), 500 + plain);
    EXPECT_EQ(h.pref_int(keys::Score), 2 * plain);
    EXPECT_EQ(h.pref_int(keys::Score_Current), 2 * plain);
    EXPECT_EQ(total->text, std::to_string(plain));
    EXPECT_EQ(doubled->text, std::to_string(2 * plain));
    EXPECT_EQ(drift_points->text, "250");
    EXPECT_FALSE(DriftLevelScoreCheck::GameEnd);

    // The lap brings the car over the line again: nothing more.
    drift->totalDriftScore = 900;
    board->on_trigger_begin(*player);
    h.frames(2);
    // The manager now holds 900, so a second payment would change the amounts visibly; equal keys
    // prove that the first contact closed the board.
    EXPECT_EQ(h.pref_int(keys::Coins), 500 + plain);
    EXPECT_EQ(h.pref_int(keys::Score), 2 * plain);
}

TEST(ScoreValue_Updater, EachRaceStepsTheCycleOfFive) {
    // One harness serves all six races, so that whatever the cycle remembers carries over from one
    // updater to the next.
    test::Harness h(test::no_content());
    std::vector<int> written;
    for (int race = 0; race < 6; ++race) {
        engine::Node* n = nullptr;
        h.build([&] {
            n = &engine::create_node("Updater");
            n->add_component<ScoreValue_Updater>();
        });
        h.frames(2);
        written.push_back(h.pref_int(keys::ScoreUpdated));
        // Each updater is destroyed, and a frame run, before the next is made, so one race makes
        // exactly one step.
        engine::destroy(*n);
        h.frames(1);
    }
    // Five different values and then the first again: the sixth race wraps round to 1400.
    EXPECT_EQ(written, (std::vector<int>{1400, 2200, 1360, 1850, 1550, 1400}));
}

}  // namespace
