// The course scene's drive ends as a player meets them: through the finish gate the course is
// complete, off the course the game is over, and either panel leads back to a running menu.

#include <gtest/gtest.h>

#include "content/scenes/waypoint_autodrive.h"
#include "engine/app/press_schedule.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "game/common/ObjectNames.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneNames.h"
#include "game/race/LosePoint.h"
#include "tests/support/harness.h"

namespace {

// Both tests start here. The autodrive option is set before the scene loads, and the driver is
// looked up after it. Without autodrive the lookup may find nothing, hence the guard.
void load_course(test::Harness& h, bool autodrive) {
    engine::Prefs::set_int(keys::StartRace, 1);
    if (autodrive) engine::Application::settings().options["autodrive"] = "";
    h.load_scene("CourseTest");
    // Otherwise a headless run would end shortly after the finish, before the panel and the way
    // back can be checked.
    if (auto* driver = engine::find_first<content::WaypointAutodrive>())
        driver->quitWhenDone = false;
    h.frames(1);
}

// Expects an end panel to be open already. The game-over test arrives with time scale 0, so the
// scale check proves that leaving through the button sets the clock going again.
void back_to_the_menu(test::Harness& h) {
    engine::PressSchedule press(h.engine(), {{"Main Menu", 0}});
    h.frames(5);
    EXPECT_EQ(engine::active_scene_name(), scenes::MenuScene);
    EXPECT_EQ(engine::Time::time_scale(), 1);
    EXPECT_FALSE(engine::AudioListener::paused());
}

}  // namespace

TEST(CourseTrialEnd, ThroughTheFinishGateTheCourseIsCompleteAndPaysNothing) {
    test::Harness h;
    // Seeded before the load with a non-zero amount, so that either a payout or a reset would show
    // in the final comparison.
    engine::Prefs::set_int(keys::Coins, 700);
    load_course(h, true);
    auto* driver = engine::find_first<content::WaypointAutodrive>();
    ASSERT_NE(driver, nullptr);
    // Advances in whole seconds and stops early once the driver is through; the assertion below
    // tells a finish from a timeout.
    for (int s = 0; s < 150 && !driver->finished; ++s) h.seconds(1);
    ASSERT_TRUE(driver->finished);
    h.seconds(5);
    EXPECT_NE(engine::find("LevelComplete"), nullptr) << "the course-complete panel is up";
    EXPECT_EQ(engine::find("YouWin"), nullptr);
    EXPECT_EQ(h.pref_int(keys::Coins), 700);
    back_to_the_menu(h);
}

TEST(CourseTrialEnd, OffTheCourseTheGameIsOverWithAWayBack) {
    test::Harness h;
    load_course(h, false);
    auto* lose = engine::find_first<LosePoint>(true);
    ASSERT_NE(lose, nullptr);
    engine::Node* car = engine::find(names::Varnok);
    // Calls the trigger handler directly with the car's own collider, so no drive off the road is
    // needed: the test covers what follows the contact, not the contact itself.
    lose->on_trigger_begin(*car->get_component_in_children<engine::Collider>());
    h.seconds(0.6);
    EXPECT_NE(engine::find("YouLose"), nullptr);
    // Brings the total to 4.1 s after the trigger: the first panel is checked at 0.6 s, the
    // game-over panel only now.
    h.seconds(3.5);
    EXPECT_NE(engine::find("GameOver"), nullptr);
    EXPECT_EQ(engine::Time::time_scale(), 0) << "the game stops behind the panel";
    back_to_the_menu(h);
}
