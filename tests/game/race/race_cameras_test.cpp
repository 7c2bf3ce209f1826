// The ramp jump's camera and slow motion, and the camera button.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/pointer_events.h"
#include "game/common/Tags.h"
#include "game/player_car/Olvex_UIController.h"
#include "game/race/ChangeCamera.h"
#include "game/race/SwitchCamera.h"
#include "tests/support/harness.h"

namespace {

// Builds the least a jump needs: two camera nodes, one or more ramps that all share them, a
// collider tagged as the player and a gas pedal. The jump camera starts switched off, as it would
// be while driving.
struct JumpRun {
    test::Harness h;
    engine::Node *chase = nullptr, *jump = nullptr;
    std::vector<SwitchCamera*> ramps;
    engine::Collider* player = nullptr;
    Olvex_UIController* pedal = nullptr;

    explicit JumpRun(int ramp_count = 1) {
        h.build([&] {
            chase = &engine::create_node("Olvex Camera");
            jump = &engine::create_node("Hurdle Camera");
            jump->set_active(false);
            for (int i = 0; i < ramp_count; ++i) {
                auto& ramp = engine::create_node("Ramp End").add_component<SwitchCamera>();
                ramp.OlvexCamera = chase;
                ramp.hurdleCamera = jump;
                ramps.push_back(&ramp);
            }
            engine::Node& car = engine::create_node("Varnok");
            car.set_tag(tags::Player);
            player = &car.add_component<engine::BoxCollider>(engine::Vec3(2, 1, 4));
            pedal = &engine::create_node("Gas").add_component<Olvex_UIController>();
        });
        h.frames(1);
    }
    // Fires the trigger end of the first ramp alone. The other ramps learn of the jump through the
    // static isJump.
    void take_off() { ramps[0]->on_trigger_end(*player); }
    // Real seconds, in frames of 1/60 s (the virtual clock is real time).
    void real(double s) { h.seconds(s); }
    float scale() const { return engine::Time::time_scale(); }
};

TEST(Jump, SlowMotionTimeline) {
    JumpRun r;
    r.take_off();
    EXPECT_FLOAT_EQ(r.scale(), 0.1f);
    EXPECT_NEAR(engine::Time::fixed_delta(), 0.02f, 1e-6);
    EXPECT_TRUE(SwitchCamera::isJump);
    EXPECT_FALSE(r.chase->active_self());
    EXPECT_TRUE(r.jump->active_self());

    r.real(1.95);
    EXPECT_TRUE(r.jump->active_self());
    r.real(0.1);  // 0.2 s of scaled time: back to the chase camera
    EXPECT_TRUE(r.chase->active_self());
    EXPECT_FALSE(r.jump->active_self());

    r.real(0.9);  // 2.95 s: not climbing yet
    EXPECT_FLOAT_EQ(r.scale(), 0.1f);
    r.real(0.4);  // the climb from 0.3 s of scaled time
    EXPECT_GT(r.scale(), 0.25f);
    EXPECT_TRUE(SwitchCamera::isJump);

    r.real(0.5);  // 0.5 s of scaled time is reached near 3.7 s: the jump ends
    EXPECT_FALSE(SwitchCamera::isJump);
    // Climbing from 0.1 to 0.46 averages 0.28, and 0.7 real seconds at that pace cover the 0.2
    // scaled seconds between 0.3 and 0.5.
    EXPECT_NEAR(r.scale(), 0.46f, 0.02f);
    const float held = r.scale();
    // The end of the jump stops the climb without restoring full speed. The scale stays where it
    // was until a pedal is pressed.
    r.real(3);
    EXPECT_FLOAT_EQ(r.scale(), held);

    r.pedal->on_pointer_down(engine::PointerEventData{});
    EXPECT_FLOAT_EQ(r.scale(), 1.0f);
}

TEST(Jump, EarlyLandingKeepsTheSlowMotionUntilAPedal) {
    JumpRun r;
    r.take_off();
    r.real(1);
    SwitchCamera::isJump = false;  // the landing trigger
    // Runs far past the 3 s at which the climb would have begun, to show that clearing isJump
    // cancels it.
    r.real(5);
    EXPECT_FLOAT_EQ(r.scale(), 0.1f);
    r.pedal->on_pointer_down(engine::PointerEventData{});
    EXPECT_FLOAT_EQ(r.scale(), 1.0f);
}

TEST(Jump, TheClimbNeverLiftsAPause) {
    JumpRun r;
    r.take_off();
    // Stops inside the climb, between 3 and 3.7 s, the one stretch in which the ramp itself keeps
    // writing the time scale.
    r.real(3.2);
    ASSERT_GT(r.scale(), 0.1f);
    engine::Time::set_time_scale(0);
    r.real(2);
    EXPECT_FLOAT_EQ(r.scale(), 0.0f);
}

TEST(Jump, SeveralRampsClimbAtOneRate) {
    JumpRun r(3);
    r.take_off();
    r.real(3.75);
    EXPECT_FALSE(SwitchCamera::isJump);
    // The same end value as with one ramp. If every ramp added its own share, the climb would be
    // steeper and stop higher.
    EXPECT_NEAR(r.scale(), 0.46f, 0.02f);
}

TEST(CameraButton, TogglesAndTheBoostBorrowsTheChaseCamera) {
    test::Harness h;
    ChangeCamera* button = nullptr;
    engine::Camera* chase = nullptr;
    engine::Node *alt1 = nullptr, *alt2 = nullptr;
    h.build([&] {
        engine::Node& holder = engine::create_node("OlvexCamera");
        chase = &holder.add_component<engine::Camera>();
        alt1 = &engine::create_node("Side Cam");
        alt2 = &engine::create_node("Roof Cam");
        button = &engine::create_node("Camera Button").add_component<ChangeCamera>();
        button->OlvexCamera = &holder;
        button->Camera = {alt1, alt2};
    });
    // The two views exclude each other, and the alternative cameras switch as a group. A
    // half-switched state satisfies neither lambda.
    auto chase_view = [&] {
        return chase->enabled() && !alt1->active_self() && !alt2->active_self();
    };
    auto alt_view = [&] { return !chase->enabled() && alt1->active_self() && alt2->active_self(); };

    button->C_Camera();  // from the start state: the chase camera
    EXPECT_TRUE(chase_view());
    EXPECT_EQ(button->count, 0);
    button->C_Camera();
    EXPECT_TRUE(alt_view());
    EXPECT_EQ(button->count, 1);

    button->resetCamera();  // a boost starts
    EXPECT_TRUE(chase_view());
    // Which view returns depends on what was chosen before the boost, so the boost must not lose
    // that choice.
    button->resetCameraUp();  // the bar is empty: the chosen view comes back
    EXPECT_TRUE(alt_view());

    button->count = 7;  // any other value: nothing
    button->C_Camera();
    EXPECT_TRUE(alt_view());
}

}  // namespace
