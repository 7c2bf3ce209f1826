/*
 * Loads the race scene under different saved keys and checks what comes up and how its buttons
 * act. Most tests seed the keys through RaceRun, let some frames or seconds pass, then click by
 * node name and read back shown nodes, saved keys and static fields. The keys have to be in place
 * before the load, since they choose between the tutorial and a career level. Timing matters
 * throughout: several rules hold just for the first second, and a restart reloads the scene after
 * a short delay in scaled time.
 */
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/services/analytics.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads_services/MyGlobalValues.h"
#include "game/ads_services/MyPkgManager.h"
#include "game/front_end/TutorialScript.h"
#include "game/race/ButtonsCode.h"
#include "game/race/EnemyFinish.h"
#include "game/race/NextCode.h"
#include "game/race/VarnokPosition.h"
#include "tests/game/race/race_fixture.h"

using engine::Prefs;
using test::RaceRun;
using ZelvoPkg::MyGlobalValues;
using ZelvoPkg::MyPkgManager;

namespace {

// Marks a case where "EndTutorial" is not saved at all, as opposed to saved as 0. keys_of leaves
// the key out for it.
constexpr int kAbsent = -1;

// "CLevel" is seeded with 9, a level none of the cases starts, so a case in which the activation
// writes nothing still reads 9 afterwards.
std::map<std::string, int> keys_of(int end_tutorial, int start_race) {
    std::map<std::string, int> k{{"StartRace", start_race}, {"CLevel", 9}};
    if (end_tutorial != kAbsent) k["EndTutorial"] = end_tutorial;
    return k;
}

// The ad manager as the splash leaves it: one persistent object, online.
MyPkgManager& ad_manager() {
    engine::Device::set_reachability(engine::Reachability::ViaLocalAreaNetwork);
    engine::Node& n = engine::create_node("Ads");
    return n.add_component<MyPkgManager>();
}

}  // namespace

TEST(PlayScene, ActivationByTutorialAndLevel) {
    struct Case {
        int end_tutorial, start_race;
        std::string level;  // "" for none
        int clevel;         // 9 when it keeps its old value
        bool desert;
    };
    // The road follows "StartRace" even while the tutorial runs, hence the desert in the second
    // case. The values 0 and 16 lie just outside levels 1 to 15: no level comes up, "CLevel" keeps
    // 9 and the city road shows. In the cases that keep 9, the pause panel therefore shows the
    // rule of level 9.
    const Case cases[] = {
        {kAbsent, 1, "Tutorial Level", 9, false},
        {0, 15, "Tutorial Level", 9, true},
        {1, 1, "Challenge 1", 1, false},
        {1, 3, "Challenge 5 Desert", 3, true},
        {1, 15, "Level 15", 15, true},
        {1, 0, "", 9, false},
        {1, 16, "", 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("EndTutorial " + std::to_string(c.end_tutorial) + ", StartRace " +
                     std::to_string(c.start_race));
        RaceRun run(keys_of(c.end_tutorial, c.start_race), 0);
        // Checked before this test runs a frame of its own, because two frames later the
        // controller may rightly be awake.
        EXPECT_FALSE(RaceRun::shown("Play Controller")) << "the controller must not wake at load";
        run.h.frames(2);
        EXPECT_EQ(RaceRun::active_level(), c.level);
        EXPECT_EQ(run.h.pref_int("CLevel"), c.clevel);
        EXPECT_EQ(RaceRun::shown("Desert Road"), c.desert);
        EXPECT_EQ(RaceRun::shown("City Road"), !c.desert);
        // The tutorial's pedals need the key at 0 until its end, so the controller, whose wake
        // marks it done, only wakes in a career race.
        const bool tutorial = c.level == "Tutorial Level";
        EXPECT_EQ(RaceRun::shown("Play Controller"), !tutorial);
        EXPECT_EQ(run.h.pref_int("EndTutorial"), tutorial ? 0 : 1)
            << "the first controller wake marks it done";
        // The per-level rule in the pause panel follows "CLevel".
        for (int n = 1; n <= 15; ++n)
            EXPECT_EQ(RaceRun::on("Level " + std::to_string(n) + " Rule"), n == c.clevel) << n;
    }
}

TEST(PlayScene, AfterTheTutorialTheNextLoadRunsTheCareerLevel) {
    RaceRun run(keys_of(kAbsent, 4));
    EXPECT_EQ(RaceRun::active_level(), "Tutorial Level");
    // The tutorial's last step: past the end of its list it marks itself done and reloads.
    auto* tutorial = engine::find_first<TutorialScript>();
    ASSERT_NE(tutorial, nullptr);
    // An index equal to the list's size is one past its last entry, which is what the next call
    // takes as the end of the tutorial.
    TutorialScript::currentControl = static_cast<int>(tutorial->steeringControl.size());
    tutorial->changeSteerControl();
    run.h.frames(3);
    EXPECT_EQ(RaceRun::active_level(), "Level 4");
    EXPECT_EQ(run.h.pref_int("CLevel"), 4);
}

TEST(PlayScene, StartUpOfTheController) {
    // Quality and "Score_Current" are given values before the load so that start-up has something
    // to undo: the quality must drop from 3 to 0 and the key must vanish.
    engine::Application::set_quality_level(3);
    Prefs::set_int("Score_Current", 55);
    RaceRun run({{"EndTutorial", 1}, {"StartRace", 6}, {"Choose_Cars", 1}});
    auto* nos = RaceRun::node("NOS Button")->get_component<engine::Image>();
    EXPECT_FALSE(Prefs::has_key("Score_Current"));
    EXPECT_EQ(engine::Application::quality_level(), 0);
    EXPECT_EQ(MyGlobalValues::selectedLvl, 6);
    EXPECT_TRUE(ButtonsCode::CheckCam);
    // Car 1 wears the second badge arrow.
    EXPECT_TRUE(RaceRun::shown("Player Car/Varnok/Badge Arrow Car 1"));
    EXPECT_FALSE(RaceRun::shown("Player Car/Varnok/Badge Arrow"));
    bool sent = false;
    // Both fragments must sit in the same line, so a level_start for another level together with
    // some other event about level 6 does not pass.
    for (const std::string& line : engine::Analytics::lines())
        sent |= line.find("\"level_start\"") != std::string::npos &&
                line.find("\"level_index\":6") != std::string::npos;
    EXPECT_TRUE(sent) << "the engine's level_start event with level_index 6";

    EXPECT_FALSE(RaceRun::shown("HUD"));
    run.h.seconds(0.55);
    EXPECT_TRUE(RaceRun::shown("HUD")) << "the HUD comes on 0.5 s after the first frame";
    EXPECT_FALSE(nos->raycast_target);
    // Adds up to 5.05 s with the 0.55 s above, just past the moment the button starts to take
    // touches.
    run.h.seconds(4.5);
    EXPECT_TRUE(nos->raycast_target) << "the NOS button takes touches after 5 s";
    EXPECT_EQ(nos->color, engine::Vec4(1, 1, 1, 1));
}

TEST(PlayScene, EverySecondPauseShowsAnInterstitialAndRestartCountsAgain) {
    RaceRun run({{"EndTutorial", 1}, {"StartRace", 7}}, 0);
    // Added after the scene has loaded but before the second of play below, so the manager is
    // there by the first pause.
    auto& ads = ad_manager();
    ASSERT_EQ(MyPkgManager::Instance.get(), &ads);
    run.h.seconds(1);
    std::vector<int> counts;
    for (int pause = 1; pause <= 6; ++pause) {
        run.click("Pause");
        EXPECT_EQ(engine::Time::time_scale(), 0) << pause;
        EXPECT_TRUE(RaceRun::shown("Pause Panel"));
        EXPECT_FALSE(RaceRun::shown("UICanvas")) << "the driving controls hide";
        counts.push_back(ads.adCounter);
        run.click("Resume");
        EXPECT_EQ(engine::Time::time_scale(), 1);
        EXPECT_FALSE(RaceRun::shown("Pause Panel"));
        EXPECT_TRUE(RaceRun::shown("UICanvas"));
    }
    // The counter read during pause n is n / 2 in whole numbers: pauses 2, 4 and 6 each add one,
    // and the odd ones add nothing.
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 1, 2, 2, 3}));

    run.click("Pause");
    run.click("Restart");
    // Ten frames are about 0.17 s, enough for the restart's delay of a tenth of a second and the
    // load after it.
    run.h.frames(10);
    // The ad manager outlives the reload and keeps its total, while the count of pauses starts
    // afresh, so the checks below are relative to this value.
    const int before = ads.adCounter;
    run.h.seconds(1);
    run.click("Pause");
    EXPECT_EQ(ads.adCounter, before) << "the 1st pause of the reloaded race";
    run.click("Resume");
    run.click("Pause");
    EXPECT_EQ(ads.adCounter, before + 1) << "the 2nd pause of the reloaded race";
    run.click("Main Menu");
    EXPECT_EQ(ads.adCounter, before + 2) << "leaving for the menu shows one too";
}

TEST(PlayScene, WithoutAnAdManagerPauseAndMainMenuSkipTheAd) {
    RaceRun run({{"EndTutorial", 1}, {"StartRace", 2}});
    run.h.seconds(1);
    // Two rounds, because the second pause is the one that would show an ad. The third pause below
    // leaves the panel open for Main Menu.
    for (int i = 0; i < 2; ++i) {
        run.click("Pause");
        run.click("Resume");
    }
    run.click("Pause");
    run.click("Main Menu");
    run.h.frames(10);
    EXPECT_EQ(engine::active_scene_name(), "MenuScene");
    // The default of -1 tells a saved 0 from a key that was never written.
    EXPECT_EQ(run.h.pref_int("CLevel", -1), 0);
    EXPECT_TRUE(RaceRun::shown("Play")) << "the menu leads back into the races";
}

TEST(PlayScene, RestartReloadsTheSameRaceAfterATenthOfAScaledSecond) {
    RaceRun run({{"EndTutorial", 1}, {"StartRace", 5}, {"CLevel2", 2}, {"Levels", 1}});
    run.h.seconds(1.5);
    // These statics and the board below get values that the restart has to change, so each later
    // check proves a write and not a leftover: position 3 must become 0, and the local ads node
    // must go dark.
    ButtonsCode::isLevelReStart = false;
    EnemyFinish::position = 3;
    engine::Node& board = engine::create_node("Result Board");
    auto& next = board.add_component<NextCode>();
    next.localAds = &engine::create_node("Local Ads", &board);
    NextCode::instance = &next;
    // The controller's address identifies this load of the scene. After the reload the pointer is
    // just compared, not followed, since its object belongs to the scene that was replaced.
    const ButtonsCode* first = ButtonsCode::carInstance.get();

    run.click("Play");  // the level panel stays up after its first second
    run.click("Pause");
    run.click("Restart");
    // Takes the running level from "StartRace", replacing the 2 seeded above.
    EXPECT_EQ(run.h.pref_int("CLevel2"), 5);
    EXPECT_EQ(run.h.pref_int("Levels", -1), 0);
    EXPECT_EQ(run.h.pref_int("next_level"), 1);
    EXPECT_EQ(EnemyFinish::position, 0);
    EXPECT_FALSE(RaceRun::shown("Local Ads"));
    EXPECT_EQ(engine::Time::time_scale(), 1);

    // A pause holds the reload: it is counted in scaled time.
    engine::Time::set_time_scale(0);
    run.h.seconds(1);
    EXPECT_EQ(ButtonsCode::carInstance.get(), first);
    EXPECT_FALSE(ButtonsCode::isLevelReStart);
    engine::Time::set_time_scale(1);
    // Twice the delay of 0.1 s. The second spent at scale 0 counted for nothing, so the reload
    // falls in this stretch.
    run.h.seconds(0.2);
    EXPECT_NE(ButtonsCode::carInstance.get(), nullptr);
    EXPECT_NE(ButtonsCode::carInstance.get(), first) << "the race scene was loaded again";
    EXPECT_EQ(engine::active_scene_name(), "PlayScene");
    EXPECT_EQ(RaceRun::active_level(), "Level 5");
    run.h.seconds(2);
    EXPECT_TRUE(ButtonsCode::isLevelReStart) << "kept for the next opening of the level screen";
}

TEST(PlayScene, RestartWithNoLevelChosenSetsTheCareerLevelToOne) {
    RaceRun run({{"EndTutorial", 1}});
    // Deleted after the load, so that Restart finds no chosen level whatever the scene did with
    // the key while starting.
    Prefs::delete_key("StartRace");
    run.h.seconds(1);
    run.click("Pause");
    run.click("Restart");
    EXPECT_EQ(run.h.pref_int("CLevel2"), 1);
}

TEST(PlayScene, CoinRewardPaysOnlyForItsIdAndOnlyWhileTheRaceRuns) {
    RaceRun run({{"EndTutorial", 1}, {"StartRace", 7}, {"Coins", 40}});
    auto* label = RaceRun::node("Coins")->get_component<engine::Text>();
    EXPECT_EQ(label->text, "40");
    // Switching the activator off and on again must not attach the handler twice.
    engine::Node* activator = engine::find("Level Activator");
    activator->set_active(false);
    activator->set_active(true);

    struct Case {
        const char* reward;
        int coins;
    };
    // The cases build on one another: 40 becomes 140, two ids that are close but wrong leave it
    // there, and the last one makes 240. The order therefore matters. The invoked argument differs
    // later on, yet what is paid follows rewardType.
    for (const Case& c :
         {Case{"100+", 140}, Case{"doublecoins", 140}, Case{"100", 140}, Case{"100+", 240}}) {
        MyGlobalValues::rewardType = c.reward;
        MyPkgManager::GiveEarnedReward.invoke("secondary");
        EXPECT_EQ(run.h.pref_int("Coins"), c.coins) << c.reward;
        EXPECT_EQ(label->text, std::to_string(c.coins));
    }
    activator->set_active(false);
    MyGlobalValues::rewardType = "100+";
    MyPkgManager::GiveEarnedReward.invoke("primary");
    EXPECT_EQ(run.h.pref_int("Coins"), 240) << "switched off: not ours to pay";
    // Switched on again so that the handler is attached when the scene unloads, and the empty list
    // at the end shows that the unload itself removed it.
    activator->set_active(true);

    run.h.engine().scenes().load("MenuScene");
    run.h.frames(2);
    MyPkgManager::GiveEarnedReward.invoke("primary");
    EXPECT_EQ(run.h.pref_int("Coins"), 240) << "nothing after the race scene unloaded";
    EXPECT_EQ(MyPkgManager::GiveEarnedReward.size(), 0u);
}

TEST(PlayScene, LevelPanelsFollowLevelsForTheFirstSecondOnly) {
    RaceRun run({{"EndTutorial", 1}, {"StartRace", 8}, {"Levels", 1}});
    // The controller's panel and the banner of the second switch.
    for (const char* panel : {"Levels Panel", "Level Banner"})
        EXPECT_TRUE(RaceRun::shown(panel)) << panel;
    run.h.seconds(0.5);
    // About half a second in, so the panels still follow the key and must close within two frames.
    Prefs::set_int("Levels", 0);
    run.h.frames(2);
    for (const char* panel : {"Levels Panel", "Level Banner"})
        EXPECT_FALSE(RaceRun::shown(panel)) << panel;
    // Passes the one-second mark, at roughly 1.2 s, before the key is raised again.
    run.h.seconds(0.7);
    Prefs::set_int("Levels", 1);
    run.h.seconds(1);
    for (const char* panel : {"Levels Panel", "Level Banner"})
        EXPECT_FALSE(RaceRun::shown(panel)) << panel << " is not switched after the first second";
}

TEST(PlayScene, LevelPanelPlayClosesItAndBackGoesToTheMenu) {
    RaceRun run({{"EndTutorial", 1}, {"StartRace", 8}, {"Levels", 1}});
    run.h.seconds(1.2);
    ASSERT_TRUE(RaceRun::shown("Levels Panel")) << "stays up once the first second is over";
    run.click("Play");
    EXPECT_FALSE(RaceRun::shown("Levels Panel"));
    // Raised again before the reload, so that the level panel comes up and its Back button can be
    // clicked.
    Prefs::set_int("Levels", 1);
    run.h.engine().scenes().load("PlayScene");
    run.h.frames(3);
    run.click("Back");
    run.h.frames(3);
    EXPECT_EQ(engine::active_scene_name(), "MenuScene");
}

TEST(PlayScene, CameraEffectsFollowCareerCompletion) {
    // The values sit on both sides of the boundary. Winning level 1 moves "CLevel2" to 2, so 15
    // means the last level is still to be won and 16 means it has been.
    for (const auto& [clevel2, play] : {std::pair{0, false}, {15, false}, {16, true}}) {
        RaceRun run({{"EndTutorial", 1}, {"StartRace", 2}, {"CLevel2", clevel2}});
        EXPECT_EQ(RaceRun::shown("Camera Effects"), !play) << clevel2;
        EXPECT_EQ(RaceRun::shown("Play Effects"), play) << clevel2;
    }
}

TEST(PlayScene, PlayerCarStartsOnTheLevelsStartPoint) {
    // No level activated: the car waits at the road's near end.
    {
        // Level 16 does not exist, so no start grid moves the car. The braces end this run before
        // the second harness is made.
        RaceRun run({{"EndTutorial", 1}, {"StartRace", 16}});
        EXPECT_NEAR(engine::find("Varnok")->transform().position().z, 0, 0.5f);
        EXPECT_TRUE(ButtonsCode::playerCarControl) << "no start chain yet: the player steers";
    }
    // A level's start grid places the car wherever its pose says; the start chain hands the
    // steering over later.
    test::Harness h;
    Prefs::set_int("EndTutorial", 1);
    Prefs::set_int("StartRace", 7);
    h.load_scene("PlayScene");
    // The list counts from 0, so index 6 is level 7.
    engine::Node* level = engine::find_all<SelectLevel>(true).front()->Levels[6].get();
    auto* grid = level->get_component<VarnokPosition>();
    ASSERT_NE(grid, nullptr) << "level 7 has its start grid";
    // The grid is moved after the load and before the first frame. A car that then stands 1
    // further along x and 20 along z must have been placed from these fields and not from a fixed
    // pose.
    grid->Position_X += 1;
    grid->Position_Z += 20;
    const engine::Vec3 want{grid->Position_X, grid->Position_Y, grid->Position_Z};
    h.frames(2);
    const engine::Vec3 p = engine::find("Varnok")->transform().position();
    EXPECT_NEAR(p.x, want.x, 0.1f);
    EXPECT_NEAR(p.z, want.z, 0.5f);
    EXPECT_FALSE(ButtonsCode::playerCarControl) << "the start chain has not handed over yet";
}

namespace {

// Records what "EndTutorial" reads when its first frame runs and when it wakes.
class TutorialProbe : public engine::Component {
public:
    // A start value of -2 cannot be mistaken for the key's 0 or 1, so a hook that never ran fails
    // the test.
    int at_wake = -2, at_first_frame = -2;
    void on_wake() override { at_wake = Prefs::get_int("EndTutorial", 0); }
    void on_first_frame() override { at_first_frame = Prefs::get_int("EndTutorial", 0); }
};

}  // namespace

TEST(PlayScene, TheTutorialLevelReadsTheKeyBeforeTheControllerWakes) {
    RaceRun run({{"StartRace", 2}}, 0);
    engine::Node* tutorial = RaceRun::node("Tutorial Level");
    ASSERT_NE(tutorial, nullptr);
    // Has to be added before the frames below, since both hooks must still lie ahead. Had the
    // controller woken first, the probe would read 1.
    auto& probe = tutorial->add_component<TutorialProbe>();
    run.h.frames(2);
    EXPECT_EQ(probe.at_wake, 0);
    EXPECT_EQ(probe.at_first_frame, 0) << "the tutorial's director must see it undone";
    EXPECT_EQ(run.h.pref_int("EndTutorial"), 0) << "and its pedals too, until its end";
    EXPECT_FALSE(RaceRun::shown("Play Controller"));
}

TEST(PlayScene, BackClicksOnlyWithSoundOnAndLeavesForTheMenu) {
    // The saved value is inverted: 0 stands for sound on and gives the click, 1 for muted.
    for (const auto& [sound, click] : {std::pair{0, true}, {1, false}}) {
        RaceRun run({{"EndTutorial", 1}, {"StartRace", 8}, {"Levels", 1}, {"Sound", sound}});
        engine::PressSchedule press(run.h.engine(), {{"Back", 0}});
        run.h.frames(3);  // down, up, and the click
        // Looked up before the three further frames, because the audio node is expected in the
        // race scene and the menu replaces that scene afterwards.
        EXPECT_EQ(RaceRun::node("One shot audio") != nullptr, click) << "Sound " << sound;
        run.h.frames(3);
        EXPECT_EQ(engine::active_scene_name(), "MenuScene");
    }
}
