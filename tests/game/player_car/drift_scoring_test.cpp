/*
 * Exercises drift scoring through a small headless scene: a ground box, a HUD holding the manager
 * with its failed sign and panel, and a probe above the ground. Each test plays the part of the
 * car by writing the drift flags and speed, advances frames of 1/100 s, then reads back the score,
 * total, bar or saved value. Time is counted in frames, so the expected numbers depend on both the
 * frame length and the speed fed in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/contact.h"
#include "game/common/SavedKeys.h"
#include "game/player_car/DriftCollision.h"
#include "game/player_car/DriftManager.h"
#include "tests/support/harness.h"

namespace {

struct DriftScene {
    test::Harness h;
    DriftManager* m = nullptr;
    engine::Node* failed = nullptr;
    engine::Node* panel = nullptr;
    engine::Node* ground = nullptr;
    // The ground starts as "Dirt", so with road set to true no points come until a test changes
    // its tag. Both HUD children start inactive, which lets a test see the manager switch them on.
    explicit DriftScene(DriftMode mode = DriftMode::Normal, bool road = false) {
        h.load_scene("Drift", [&] {
            ground = &engine::create_node("Ground");
            ground->transform().set_position({0, -0.5f, 0});
            ground->add_component<engine::BoxCollider>(engine::Vec3(100, 1, 100));
            ground->set_tag("Dirt");
            auto& hud = engine::create_node("HUD");
            m = &hud.add_component<DriftManager>();
            m->driftMode = mode;
            failed = &engine::create_node("Failed", &hud);
            failed->set_active(false);
            panel = &engine::create_node("Panel", &hud);
            panel->set_active(false);
            m->DriftFailed = failed;
            m->driftScoreMenu = panel;
            m->roadDetection = road;
            m->raycastSpot = &engine::create_node("Probe");
            m->raycastSpot->transform().set_position({0, 2, 0});
        });
        // This frame counts towards the manager's timers, so a test that then runs 285 frames
        // stands at 2.86 s.
        h.frames(1, 0.01);
    }
    // Frames of 1/100 s with the car's feed written before each.
    void frames(int n, bool drifting, bool sliding, float speed) {
        for (int i = 0; i < n; ++i) {
            m->isDrifting = drifting;
            m->isDriftingTemp = sliding;
            m->speed = speed;
            h.frames(1, 0.01);
        }
    }
};

}  // namespace

// 180 frames at 90 km/h give 108 points; the multiplier, at 3 by the end of the grace time,
// banks 324, and the bank reaches "TDS" at once.
TEST(DriftScoring, NormalDriftBanksWithTheMultiplier) {
    // At 90 km/h a frame is worth 0.6 points, and 180 * 0.6 = 108. At 150 km/h it is worth a full
    // point, which the other Normal mode tests use.
    DriftScene s;
    s.frames(180, true, true, 90);
    EXPECT_NEAR(s.m->driftScore, 108, 1e-3);
    EXPECT_TRUE(s.panel->active_self());
    s.frames(40, true, false, 90);  // grace time: no points, the multiplier still grows
    EXPECT_NEAR(s.m->driftScore, 108, 1e-3);
    EXPECT_EQ(s.m->driftFactor, 3);
    s.frames(1, false, false, 90);
    EXPECT_NEAR(s.m->totalDriftScore, 324, 1e-2);
    // The expected value is taken from the actual total, because a float sum just under 324 would
    // be saved as 323.
    EXPECT_EQ(s.h.pref_int(keys::TDS, -1), static_cast<int>(std::floor(s.m->totalDriftScore)));
    EXPECT_FALSE(s.panel->active_self());
    EXPECT_EQ(s.m->driftFactor, 1);
    // The best drift keeps the points before multiplication, 108 and not 324.
    EXPECT_NEAR(s.m->bestDrift, 108, 1e-3);
}

TEST(DriftScoring, TotalIsSavedEveryThreeSeconds) {
    DriftScene s;
    // 2.86 s have passed here, just short of the first save; the 20 frames below bring it to 3.06
    // s. The saved 41 shows that the fraction of 41.7 is dropped.
    s.h.frames(285, 0.01);
    EXPECT_FALSE(engine::Prefs::has_key(keys::TDS));
    s.m->totalDriftScore = 41.7f;
    s.h.frames(20, 0.01);
    EXPECT_EQ(s.h.pref_int(keys::TDS, -1), 41);
}

// A short fence touch loses the drift in progress, shows the failed sign for 1 s and blocks
// scoring until 2 s after the touch.
TEST(DriftScoring, FenceContactLosesTheDrift) {
    DriftScene s;
    s.frames(50, true, true, 150);
    ASSERT_NEAR(s.m->driftScore, 50, 1e-3);
    // The flag is raised for a single frame, so whatever lasts longer comes from the manager's own
    // timers.
    s.m->collided = true;
    s.frames(1, true, true, 150);
    s.m->collided = false;
    EXPECT_EQ(s.m->driftScore, 0);
    EXPECT_TRUE(s.failed->active_self());
    EXPECT_FALSE(s.panel->active_self());
    // 1.5 s after the touch lies between the two limits: the sign is gone, the block still holds.
    s.frames(150, true, true, 150);
    EXPECT_EQ(s.m->driftScore, 0) << "blocked for 2 s";
    EXPECT_FALSE(s.failed->active_self()) << "the sign goes after 1 s";
    EXPECT_EQ(s.m->totalDriftScore, 0);
    // This ends about 2.1 s after the touch, leaving only some ten scoring frames, so the check
    // asks for more than 0 and not an exact score.
    s.frames(60, true, true, 150);
    EXPECT_GT(s.m->driftScore, 0) << "scores again after 2 s";
}

TEST(DriftScoring, DelayModeWaitsForTheBarToEmpty) {
    DriftScene s(DriftMode::Delay);
    // 0.48 s leaves the bar just short of empty; three more frames make 0.51 s.
    s.frames(48, true, true, 100);
    EXPECT_FALSE(s.m->canDrift);
    EXPECT_EQ(s.m->driftScore, 0);
    s.frames(3, true, true, 100);
    EXPECT_TRUE(s.m->canDrift) << "the bar empties in 0.5 s at 100 km/h";
    s.frames(10, true, true, 100);
    // The tolerance covers one extra point, since the bar may empty a frame before the 51st and
    // scoring then starts earlier.
    EXPECT_NEAR(s.m->driftScore, 10, 1.01) << "1 point per frame at 100 km/h in this mode";
    // Ending the drift fills the bar again, so the next drift has to wait anew.
    s.frames(1, false, false, 100);
    EXPECT_FALSE(s.m->canDrift);
    EXPECT_EQ(s.m->DelayFill(), 1);
}

TEST(DriftScoring, OffTheRoadThePanelStaysButNoPointsCome) {
    DriftScene s(DriftMode::Normal, true);
    s.frames(60, true, true, 150);
    EXPECT_FALSE(s.m->isOnRoad);
    EXPECT_TRUE(s.panel->active_self());
    EXPECT_EQ(s.m->driftScore, 0);
    s.ground->set_tag("Road");
    // 60 frames could give 60 points; asking for 40 leaves room for the road check to take effect.
    s.frames(60, true, true, 150);
    EXPECT_TRUE(s.m->isOnRoad);
    EXPECT_GT(s.m->driftScore, 40);
}

// The gift comes once between 5 and 9 s and only ever raises the total.
TEST(DriftScoring, GiftNeverLowersTheTotal) {
    for (float banked : {0.0f, 500.0f}) {
        // Seeding comes before the scene is built, so numbers drawn during loading repeat as well.
        // 1000 frames are 10 s, past the latest moment for the gift.
        engine::Random::seed(7);
        DriftScene s;
        s.m->totalDriftScore = banked;
        s.h.frames(1000, 0.01);
        if (banked == 0) {
            EXPECT_GE(s.m->totalDriftScore, 100);
            EXPECT_LE(s.m->totalDriftScore, 149);
        } else {
            // A bank of 500 stays exactly 500, so the gift is a floor of 100 to 149 for the total,
            // not an amount added to it.
            EXPECT_EQ(s.m->totalDriftScore, banked);
        }
    }
}

TEST(DriftScoring, PowerModeHealthFillsWhileSliding) {
    DriftScene s(DriftMode::Power);
    s.m->maxHealth = 0;  // a bar without a maximum must not divide by zero
    s.frames(20, true, true, 100);
    EXPECT_EQ(s.m->Health(), 0);
    s.m->maxHealth = 300;
    // Health gains 1 per sliding frame, up to 20, and loses 1 per frame without sliding: 20 - 5 =
    // 15.
    s.frames(20, true, true, 100);
    EXPECT_EQ(s.m->Health(), 20);
    s.frames(5, true, false, 100);
    EXPECT_EQ(s.m->Health(), 15);
}

TEST(DriftCollision, CornerHitRestartsTheDriftWithoutAManagerNothing) {
    DriftScene s;
    engine::Node* wall = nullptr;
    DriftCollision* dc = nullptr;
    // The test never assigns the manager to this component, so the reset below also relies on it
    // having found the scene's own.
    s.h.build([&] {
        wall = &engine::create_node("Wall");
        wall->set_tag("Wall");
        dc = &engine::create_node("Car").add_component<DriftCollision>();
    });
    s.frames(30, true, true, 150);
    engine::Contact c;
    c.node = wall;
    // The contact is handed over directly, with no physics step, so only the wall's node and tag
    // matter. The 30 points are dropped while the drift itself goes on.
    dc->on_contact_begin(c);
    EXPECT_EQ(s.m->driftScore, 0);
    EXPECT_TRUE(s.m->isDrifting);
    dc->manager = nullptr;
    dc->on_contact_begin(c);  // no crash
}
