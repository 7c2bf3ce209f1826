/*
 * Moves a car or a wall by hand and reads back where the camera ends up, how it leans and what it
 * shows. One fixture puts the full chase rig on a car, the other a bare rig in front of a wall.
 * The view cycle acts at once, but the other behaviour happens in the frame update, so those tests
 * run frames between a change and its check. The time scale and the start-glide flag are global,
 * so the tests that use them set them before they look.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "content/scenes/chase_camera.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "game/player_car/Olvex_Camera.h"
#include "game/player_car/Olvex_CameraConfig.h"
#include "game/player_car/Olvex_HoodCamera.h"
#include "game/player_car/Olvex_Mirror.h"
#include "game/player_car/Olvex_ProtectCameraFromWallClip.h"
#include "game/race/VarnokPosition.h"
#include "tests/game/player_car/car_fixture.h"

using engine::Vec3;
using test::CarFixture;

namespace {

struct Chase {
    CarFixture f;
    Olvex_Camera* rig = nullptr;
    Chase() {
        rig = content::build_chase_camera(*f.car).get_component<Olvex_Camera>();
        f.h.frames(2);
    }
    // Holds the car's velocity while frames run (high in the air, nothing else acts on it).
    void glide(Vec3 v, int frames) {
        // The velocity is written again before every frame, so gravity cannot add up from one
        // frame to the next. A frame of 0.02 s makes 50 of them one second.
        for (int i = 0; i < frames; ++i) {
            f.body->set_velocity(v);
            f.h.frames(1, 0.02);
        }
    }
    // Euler angles may come back as 0 to 360; the difference from 0 gives a signed lean, so 358.5
    // reads as -1.5.
    float roll() const { return engine::math::delta_angle(0, rig->transform().euler_angles().z); }
};

}  // namespace

// Three speeds, each held for 2 or 3 s so the camera has time to swing: forward, reverse at 5 *
// 3.6 = 18 km/h, and reverse at about 7 km/h, which is under the 10 km/h limit.
TEST(ChaseCamera, FollowsBehindAndAboveAndTurnsRoundWhenReversing) {
    Chase c;
    c.f.place({0, 50, 0});
    c.glide({0, 0, 10}, 100);
    const Vec3 car = c.f.car->transform().position();
    const Vec3 cam = c.rig->transform().position();
    EXPECT_LT(cam.z, car.z - 5) << "behind";
    EXPECT_NEAR(cam.y, car.y + 1.75f, 0.2f) << "above";
    c.glide({0, 0, -5}, 150);  // -18 km/h
    EXPECT_GT(c.rig->transform().position().z, c.f.car->transform().position().z)
        << "reversing faster than 10 km/h the camera swings to the car's front";
    c.glide({0, 0, -2}, 150);  // -7 km/h: back behind
    EXPECT_LT(c.rig->transform().position().z, c.f.car->transform().position().z);
}

// The lean is -15 * vx / 50 degrees, so 5 m/s gives -1.5. Below 1 m/s it is 0, and 60 m/s would
// give -18 but is held at -10.
TEST(ChaseCamera, RollsWithTheSideSlideFromOneMetreASecondClampedToTen) {
    Chase c;
    c.f.place({0, 500, 0});
    struct Case {
        float vx, roll;
    };
    for (const Case& k : {Case{0.9f, 0}, Case{1.05f, -15 * 1.05f / 50}, Case{5, -1.5f},
                          Case{-5, 1.5f}, Case{60, -10}}) {
        // A single frame per case: the lean follows the slide at once, even from 5 to -5, with no
        // smoothing to wait for.
        c.glide({k.vx, 0, 0}, 1);
        EXPECT_NEAR(c.roll(), k.roll, 0.02f) << k.vx;
    }
}

TEST(ChaseCamera, FixedHeightOnlyOnARunningLevelRootNamedChallengeOne) {
    Chase c;
    c.glide({0, 0, 5}, 2);
    EXPECT_NEAR(c.rig->transform().position().y, c.f.car->transform().position().y + 1.75f, 0.1f)
        << "no level root: the usual height";
    auto& root = engine::create_node("Level").add_component<VarnokPosition>();
    // The node itself is called Level; it is this field that has to match.
    root.levelName = "Challenge 1";
    c.glide({0, 0, 5}, 2);
    // An absolute world height, not an offset: the car is nowhere near it.
    EXPECT_FLOAT_EQ(c.rig->transform().position().y, 2160);
}

TEST(ChaseCamera, HoodViewCycleWithAndWithoutAHoodCamera) {
    Chase c;
    ASSERT_TRUE(c.rig->hoodCam);
    // The first change hangs the rig under the hood camera. The second frees it again and sets the
    // count back to 0, ready for the next round.
    c.rig->ChangeCamera();
    EXPECT_EQ(c.rig->cameraMode, Olvex_Camera::CameraMode::FPS);
    EXPECT_EQ(c.rig->node().parent(), &c.rig->hoodCam->node());
    c.rig->ChangeCamera();
    EXPECT_EQ(c.rig->cameraMode, Olvex_Camera::CameraMode::TPS);
    EXPECT_EQ(c.rig->cameraSwitchCount, 0);
    EXPECT_EQ(c.rig->node().parent(), nullptr);

    // With no hood camera to hang on, the cycle skips that view and comes straight back to the
    // chase view in one call.
    c.rig->hoodCam.reset();
    c.rig->ChangeCamera();
    EXPECT_EQ(c.rig->cameraMode, Olvex_Camera::CameraMode::TPS);
    EXPECT_EQ(c.rig->cameraSwitchCount, 0);
}

TEST(ChaseCamera, SlowMotionKeyLeavesAPauseAlone) {
    Chase c;
    engine::Input::inject_key(engine::Key::G, true);
    c.f.h.frames(2);
    EXPECT_FLOAT_EQ(engine::Time::time_scale(), 0.2f);
    engine::Input::inject_key(engine::Key::G, false);
    c.f.h.frames(2);
    EXPECT_FLOAT_EQ(engine::Time::time_scale(), 1);
    // Neither pressing nor letting go may touch a scale of 0. If the release simply wrote 1, the
    // key would set a paused game running.
    engine::Time::set_time_scale(0);
    engine::Input::inject_key(engine::Key::G, true);
    c.f.h.frames(2);
    engine::Input::inject_key(engine::Key::G, false);
    c.f.h.frames(2);
    EXPECT_EQ(engine::Time::time_scale(), 0) << "a paused game stays paused";
}

TEST(CameraConfig, TheStartDistanceGlidesFromEightAndEndsBelowThree) {
    Chase c;
    auto* config = c.f.car->get_component<Olvex_CameraConfig>();
    ASSERT_NE(config, nullptr);
    // Raising this flag starts the glide; the camera settings lower it themselves when the glide
    // is over.
    ButtonsCode::isFirstDist = true;
    float last = 8;
    int frames = 0;
    // The cap makes a glide that does not end fail below instead of hanging.
    while (ButtonsCode::isFirstDist && frames < 300) {
        c.f.h.frames(1);
        EXPECT_LT(config->mDistance, last);
        last = config->mDistance;
        EXPECT_FLOAT_EQ(c.rig->TPSDistance, config->mDistance);
        ++frames;
    }
    EXPECT_FALSE(ButtonsCode::isFirstDist);
    EXPECT_LT(config->mDistance, 3);
    // The glide stops in the first frame under 3, so the last value lies only a little below it.
    EXPECT_GT(config->mDistance, 2.5f);
    // With the flag down, nothing may write the distance again, or a boost could not open it.
    c.rig->TPSDistance = 6;
    c.f.h.frames(5);
    EXPECT_EQ(c.rig->TPSDistance, 6) << "after the glide the distance is the race's";
}

namespace {

// A rig standing still at the origin looking along +Z, its camera 3 m behind the pivot, and a
// wall 1.5 m behind it.
struct WallRig {
    test::Harness h;
    Olvex_ProtectCameraFromWallClip* clip = nullptr;
    engine::Node* cam = nullptr;
    engine::Node* wall = nullptr;
    WallRig() {
        h.load_scene("Wall", [this] {
            engine::Node& rig = engine::create_node("Rig");
            engine::Node& pivot = engine::create_node("Pivot", &rig);
            cam = &engine::create_node("Camera", &pivot);
            cam->transform().set_local_position({0, 0, -3});
            cam->add_component<engine::Camera>();
            auto& chase = rig.add_component<Olvex_Camera>();
            chase.pivot = &pivot;
            clip = &rig.add_component<Olvex_ProtectCameraFromWallClip>();
            clip->OlvexCam = &chase;
            clip->closestDistance = 0.3f;
            wall = &engine::create_node("Wall");
            // The wall is 0.2 m thick, so its near face is 1.4 m behind the pivot, well inside the
            // camera's 3 m.
            wall->transform().set_position({0, 0, -1.5f});
            wall->add_component<engine::BoxCollider>(Vec3(10, 10, 0.2f));
        });
        // A second of frames lets the camera finish moving in before a test measures it.
        h.frames(60);
    }
    // The camera sits on the pivot's negative Z side, so the sign is turned to give a positive
    // distance.
    float distance() const { return -cam->transform().local_position().z; }
};

}  // namespace

// The same wall is tried as a solid, a trigger and the player's car. Only the solid one may
// shorten the distance, and 90 frames are enough for the camera to glide back to 3 m.
TEST(WallClip, PullsTheCameraInFrontOfAWallButNotForTriggersOrThePlayer) {
    WallRig r;
    EXPECT_TRUE(r.clip->protecting);
    EXPECT_LT(r.distance(), 1.45f);
    EXPECT_GT(r.distance(), 1.2f);

    r.wall->get_component<engine::BoxCollider>()->set_trigger(true);
    r.h.frames(90);
    EXPECT_FALSE(r.clip->protecting);
    EXPECT_NEAR(r.distance(), 3, 0.01f);

    // Made solid again first, so that the trigger flag cannot be what keeps the camera out this
    // time.
    r.wall->get_component<engine::BoxCollider>()->set_trigger(false);
    r.wall->set_tag(tags::Player);
    // Kinematic, so that the wall stays where it is instead of falling out of the camera's way.
    r.wall->add_component<engine::RigidBody>().set_kinematic(true);
    r.h.frames(90);
    EXPECT_FALSE(r.clip->protecting) << "the player's own car never pulls the camera in";
}

TEST(Mirror, AFlippedCameraOnWhileItsCarIsDriven) {
    CarFixture f;
    engine::Node& m = engine::create_node("Mirror", f.car);
    auto& cam = m.add_component<engine::Camera>();
    m.add_component<Olvex_Mirror>();
    // Read before the mirror's first frame, while the camera still has its ordinary projection to
    // compare with.
    const engine::Mat4 plain = cam.projection_matrix();
    f.h.frames(1);
    ASSERT_TRUE(cam.has_projection_override());
    // A negative X scale swaps left and right. That also reverses the winding of every triangle,
    // so culling has to be inverted or the mirror would show back faces.
    EXPECT_FLOAT_EQ(cam.projection_matrix()[0][0], -plain[0][0]) << "a mirror image";
    EXPECT_TRUE(cam.invert_culling);
    EXPECT_TRUE(cam.enabled());
    f.ctl->canControl = false;
    f.h.frames(1);
    EXPECT_FALSE(cam.enabled());
    // The camera comes back on, so the mirror must go on updating while its camera is off.
    f.ctl->canControl = true;
    f.h.frames(1);
    EXPECT_TRUE(cam.enabled());
}
