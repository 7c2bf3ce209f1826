/*
 * Loads whole race levels and checks that the triggers along the course, the panels they open and
 * the player's car are connected to each other. The first test builds three levels on a plain
 * harness and compares the components it finds with each level's table. The others start one level
 * through RaceRun with a set of saved keys. Nobody drives into anything: a test calls the begin
 * handler of a trigger or fence piece itself, passing the collider from player_collider, then
 * mostly runs some time and reads the outcome from nodes, texts, static fields or saved keys.
 */
#include <gtest/gtest.h>

#include "content/levels/levels.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/common/ObjectNames.h"
#include "game/common/SavedKeys.h"
#include "game/common/Tags.h"
#include "game/garage/CheckCar.h"
#include "game/player_car/ApplyForce.h"
#include "game/player_car/ArrowRotation.h"
#include "game/player_car/CollisionPlayerEnter.h"
#include "game/player_car/GameOverPlayerFall.h"
#include "game/player_car/Hit.h"
#include "game/player_car/JumpSound.h"
#include "game/player_car/MyTurnZone.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/PointCollection.h"
#include "game/player_car/PointCollission.h"
#include "tests/game/race/race_fixture.h"
#include "tests/support/harness.h"

// Each race level carries the push after its ramps, the drag of its turn zones and its
// collection chain, all aimed at the player's car.
TEST(TrackTriggers, LevelsCarryTheirRampTurnAndPointComponents) {
    // Each level gets its own harness, so the counts below are compared with the table of one
    // level at a time.
    for (int level : {5, 7, 8}) {
        test::Harness h;
        engine::Prefs::set_int(keys::EndTutorial, 1);
        // The level number has to be saved before the load, because PlayScene picks its course
        // from this key.
        engine::Prefs::set_int(keys::StartRace, level);
        h.load_scene("PlayScene");
        h.frames(2);
        const content::CourseTable& t = content::level_table(level);
        engine::Node* player = engine::find_by_tag(tags::Player);
        ASSERT_NE(player, nullptr);
        const auto pushes = engine::find_all<ApplyForce>(true);
        EXPECT_EQ(pushes.size(), t.ramps.size()) << "level " << level;
        for (auto* p : pushes) EXPECT_EQ(p->player.get(), player);
        const auto turns = engine::find_all<MyTurnZone>(true);
        EXPECT_EQ(turns.size(), t.turnZones.size()) << "level " << level;
        for (auto* z : turns) EXPECT_EQ(z->myPlayer.get(), player);
        const auto chains = engine::find_all<PointCollection>(true);
        // A table without collection points must give no chain at all, and one with points exactly
        // one chain that holds them all.
        EXPECT_EQ(chains.size(), t.collectionPoints.empty() ? 0u : 1u) << "level " << level;
        if (!chains.empty()) {
            EXPECT_EQ(chains[0]->Points.size(), t.collectionPoints.size());
            // At the start the chain stands at its first point: that one is active and the second
            // is still hidden. Points[1] is read as well, so a level listed above needs either no
            // points or at least two.
            EXPECT_EQ(PointCollection::Index, 0);
            EXPECT_TRUE(chains[0]->Points[0]->active_self());
            EXPECT_FALSE(chains[0]->Points[1]->active_self());
        }
    }
}

namespace {

// The search by name runs on every call, so the collider belongs to the scene loaded at that
// moment. Each result is dereferenced at once, which means a race level with this car, and with a
// body collider at that path, has to be loaded first.
engine::Collider& player_collider() {
    engine::Node* car = engine::find(names::Varnok);
    return *car->find_child("Colliders/Body Collider")->get_component<engine::Collider>();
}

}  // namespace

// A fall off the course ends the race: the cars go, the race clock stops, and the game-over
// panel's Restart runs the same race again.
TEST(TrackTriggers, AFallOffTheCourseEndsTheRaceWithAWayOn) {
    // StartRace is 7 here, and the same number must come back as "Level 7" after the restart
    // below.
    test::RaceRun run({{keys::EndTutorial, 1}, {keys::StartRace, 7}});
    auto* fall = engine::find_first<GameOverPlayerFall>(true);
    ASSERT_NE(fall, nullptr);
    // These two references stop the test if they are empty, since the clock is dereferenced after
    // the fall.
    ASSERT_TRUE(fall->GameOver);
    ASSERT_TRUE(fall->RaceClock);
    EXPECT_TRUE(fall->Player_Car->get_component<CheckCar>() != nullptr) << "the car object";
    EXPECT_EQ(fall->Enemy_Car->name(), "AICars");
    run.h.seconds(3);  // the start chain switches the race clock on
    fall->on_trigger_begin(player_collider());
    // The panel is looked for 2.1 seconds after the fall, not in the same frame, so a delay before
    // it appears is allowed as long as it stays below that.
    run.h.seconds(2.1);
    EXPECT_TRUE(test::RaceRun::shown("Fall Game Over"));
    EXPECT_FALSE(fall->RaceClock->active_self()) << "the clock cannot lose the race again";
    EXPECT_FALSE(fall->Player_Car->active_self());
    run.click("Restart");
    // The click only starts the restart; these frames give the level time to load before it is
    // examined.
    run.h.frames(10);
    EXPECT_EQ(test::RaceRun::active_level(), "Level 7");
    EXPECT_FALSE(test::RaceRun::shown("Fall Game Over"));
    // The pause flag is asked of the listener class and not of a node, so a pause could outlast
    // the old race and leave the new one silent.
    EXPECT_FALSE(engine::AudioListener::paused());
}

// The fence level's fence pieces count onto its hits panel, which the director shows.
TEST(TrackTriggers, FenceLevelCountsHitsOnItsPanel) {
    test::RaceRun run({{keys::EndTutorial, 1}, {keys::StartRace, 4}});
    const auto pieces = engine::find_all<CollisionPlayerEnter>(true);
    ASSERT_FALSE(pieces.empty());
    for (auto* p : pieces) EXPECT_TRUE(p->node().compare_tag(tags::Border));
    run.h.seconds(2);
    EXPECT_TRUE(test::RaceRun::shown("Show_Hits"));
    EXPECT_TRUE(pieces[0]->Check_Hit);
    // The contact is put together by hand with the two fields a handler can tell the car by: the
    // collider and the node that owns it.
    engine::Contact touch;
    touch.collider = &player_collider();
    touch.node = &touch.collider->node();
    pieces[0]->on_contact_begin(touch);
    run.h.frames(1);
    // One touch gives "1/3" on the panel and 1 in the saved key, so the text and the stored count
    // have to move together.
    EXPECT_EQ(pieces[0]->Show_Hits->text, "1/3");
    EXPECT_EQ(run.h.pref_int(keys::CalculateHits), 1);
}

// Landing sounds on every player car, turn markers at the bends, and on a level with
// collection points the guide arrow over the car, looking at the first point.
TEST(TrackTriggers, LandingsTurnMarkersAndTheGuideArrow) {
    test::RaceRun run({{keys::EndTutorial, 1}, {keys::StartRace, 5}});
    for (auto* car : engine::find_all<Olvex_CarControllerV3>(true)) {
        // The search returns every car controller in the level, so cars under another name are
        // passed over.
        if (car->node().name() != names::Varnok) continue;
        EXPECT_NE(car->node().get_component<JumpSound>(), nullptr);
    }
    const auto markers = engine::find_all<Hit>(true);
    EXPECT_FALSE(markers.empty());
    for (auto* m : markers) EXPECT_TRUE(m->Car);
    Hit* first = markers.front();
    first->on_trigger_begin(player_collider());
    // The angles are compared the short way round the circle: a marker that asks for -90 matches a
    // transform that reports 270, where a plain subtraction would give 360.
    EXPECT_NEAR(engine::math::delta_angle(first->Car->transform().local_euler_angles().y,
                                          first->Rotation_Y),
                0, 0.01f);
    auto* arrow = engine::find_first<ArrowRotation>(true);
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->transform().is_child_of(engine::find(names::Varnok)->transform()));
    // The arrow gets two frames to turn towards its point before its direction is measured.
    run.h.frames(2);
    engine::Node* target = PointCollection::ArrowRotationGameObject.get();
    ASSERT_NE(target, nullptr);
    const engine::Vec3 to = target->transform().position() - arrow->transform().position();
    // Both vectors have length one, so the dot product is the cosine of the angle between them;
    // above 0.99 means the arrow points within about 8 degrees of the target.
    EXPECT_GT(engine::math::dot(arrow->transform().forward(), engine::math::normalize(to)), 0.99f);
}
