// The small helpers of a level object as a race meets them: the start camera's far distance
// and switch-off down the road, the finish line's sparks, level 1's retired last gate, the pose
// keepers, and the career primer and loading dots of the start-up loader.

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "game/common/ObjectNames.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneNames.h"
#include "game/front_end/Dots.h"
#include "game/front_end/LoadGame.h"
#include "game/race/ChallengeLoosePoints.h"
#include "game/race/Check_Track.h"
#include "game/race/DestroyEnemy.h"
#include "game/race/ParticleScript.h"
#include "game/race/PoseSetter.h"
#include "game/race/RaceDirector.h"
#include "game/race/ScoreCheck.h"
#include "game/race/level1secondnoset.h"
#include "tests/game/race/race_fixture.h"

namespace {

engine::Collider& collider_of(engine::Node& car) {
    return *car.get_component_in_children<engine::Collider>();
}

}  // namespace

// Once the player has driven off the grid the start camera draws only what is near, and a
// little way down the road it is switched off for good.
TEST(LevelUtilities, TheStartCameraFollowsThePlayerOffTheGrid) {
    engine::Application::settings().options["autodrive"] = "";
    test::RaceRun run({{keys::EndTutorial, 1}, {keys::StartRace, 1}}, 5);
    const RaceDirector* d = RaceDirector::current.get();
    ASSERT_NE(d, nullptr);
    engine::Node* start_cam = d->StartCam.get();
    ASSERT_NE(start_cam, nullptr);
    const auto* cam = start_cam->get_component<engine::Camera>();
    run.h.seconds(25);
    EXPECT_FLOAT_EQ(cam->far_clip, 250);
    EXPECT_FALSE(start_cam->active_self());
    EXPECT_TRUE(test::RaceRun::on("City")) << "the grid zone leaves the scenery on";
}

// An opponent through the line sets off the sparks; leaving stops them. The pose keepers hold
// the end camera and the first lose gate where they were built, the course switch keeps this
// level's road on, and the sky is the level's sky material in its environment's colours.
TEST(LevelUtilities, FinishSparksPoseKeepersAndTrackSwitch) {
    test::RaceRun run({{keys::EndTutorial, 1}, {keys::StartRace, 7}}, 5);
    auto* sparks = engine::find_first<ParticleScript>(true);
    ASSERT_NE(sparks, nullptr);
    auto* ps = sparks->node().get_component<engine::ParticleSystem>();
    EXPECT_FALSE(ps->is_playing());
    const RaceDirector* d = RaceDirector::current.get();
    ASSERT_FALSE(d->AICars.empty());
    engine::Collider& opponent = collider_of(*d->AICars.front());
    sparks->on_trigger_begin(opponent);
    EXPECT_TRUE(ps->is_playing());
    sparks->on_trigger_end(opponent);
    EXPECT_FALSE(ps->is_playing());
    DestroyEnemy::Enemy = DestroyEnemy2::Enemy = true;
    run.h.frames(1);
    EXPECT_FALSE(DestroyEnemy::Enemy || DestroyEnemy2::Enemy) << "the line clears the pulses";

    auto* camera_pose = engine::find_first<OlvexMainCameraPosition>(true);
    ASSERT_NE(camera_pose, nullptr);
    ASSERT_TRUE(camera_pose->Object);
    EXPECT_EQ(camera_pose->Object->name(), "End_Camera");
    EXPECT_NEAR(camera_pose->Object->transform().local_position().z, camera_pose->Position_Z,
                1e-4f);
    EXPECT_NE(engine::find_first<LoosePoint>(true), nullptr);
    const engine::RenderSettings& sky = engine::RenderSettings::current();
    ASSERT_NE(sky.skybox, nullptr) << "the level's sky is its sky material";
    EXPECT_EQ(sky.skybox->get_color("_HorizonColor"), sky.sky_horizon_color);
    auto* track = engine::find_first<Check_Track>(true);
    ASSERT_NE(track, nullptr);
    ASSERT_TRUE(track->Track_T);
    EXPECT_TRUE(track->Track_T->active_self());
}

// Level 1: the player through as second retires the third place's gate, so it neither counts
// nor pays when it comes up under the frozen car.
TEST(LevelUtilities, LevelOneRetiresTheLastGateOnceThePlayerIsSecond) {
    test::RaceRun run({{keys::EndTutorial, 1}, {keys::StartRace, 1}}, 5);
    auto* retire = engine::find_first<level1secondnoset>(true);
    ASSERT_NE(retire, nullptr);
    engine::Node* third = retire->thirdpositionobejct.get();
    ASSERT_NE(third, nullptr);
    engine::Node* player = engine::find(names::Varnok);
    retire->on_trigger_begin(collider_of(*player));
    EXPECT_FALSE(third->get_component<Challenge1LoosePoint>()->enabled());
    EXPECT_FALSE(third->get_component<ScoreCheck>()->enabled());
    EXPECT_FALSE(third->get_component<engine::BoxCollider>()->enabled());
}

// The start-up loader primes the career flags for level 1, and its keeper makes the loading
// dots from their template.
TEST(LevelUtilities, TheStartUpLoaderPrimesTheCareerAndShowsItsDots) {
    test::Harness h;
    engine::Prefs::set_int(keys::StartRace, 9);
    h.load_scene(scenes::Loading);
    h.frames(2);
    EXPECT_EQ(h.pref_int(keys::StartRace), 1);
    EXPECT_EQ(h.pref_int("Play_Level"), 1);
    engine::Node* marker = LoadGame::playInstance.get();
    ASSERT_NE(marker, nullptr);
    const auto* dots = marker->get_component_in_children<Dots>();
    ASSERT_NE(dots, nullptr);
    EXPECT_TRUE(dots->Dot1->active_in_tree());
}
