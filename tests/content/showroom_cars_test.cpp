// The garage's seven cars stand in the persistent showroom object that the start-up hand-off
// makes: each garage visit shows it and finds its cars there, leaving the garage hides it.

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "game/common/SceneNames.h"
#include "game/front_end/GameQuit.h"
#include "game/garage/CameraRotate.h"
#include "game/garage/GarageCode.h"
#include "tests/support/harness.h"

TEST(ShowroomCars, EachGarageVisitShowsThePersistentCarsAndLeavingHidesThem) {
    test::Harness h;
    h.load_scene(scenes::MyAds);
    h.seconds(2.3);
    ASSERT_EQ(engine::active_scene_name(), scenes::MenuScene);
    engine::Node* cars = GameQuit::rtCars.get();
    ASSERT_NE(cars, nullptr);
    EXPECT_FALSE(cars->active_self()) << "hidden outside the garage";
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        h.load_scene(scenes::Garage);
        h.frames(3);
        EXPECT_TRUE(cars->active_self());
        const GarageCode* garage = GarageCode::Instance.get();
        ASSERT_NE(garage, nullptr);
        ASSERT_EQ(garage->Cars.size(), 7u);
        int shown = 0;
        for (const auto& car : garage->Cars) {
            ASSERT_TRUE(car);
            EXPECT_EQ(car->parent(), cars);
            shown += car->active_self();
        }
        EXPECT_EQ(shown, 1) << "the carousel shows one car";
        EXPECT_EQ(cars->child_count(), 7) << "the cars are built once, nothing else is left in";
        const auto* orbit = engine::find_first<CameraRotate>();
        ASSERT_NE(orbit, nullptr);
        EXPECT_EQ(orbit->targetObject.get(), cars);
        // Framed as around the turntable's centre, 0.7 up.
        const float d = engine::math::distance(orbit->transform().position(), {0, 0.7f, 0});
        EXPECT_NEAR(d, 8, 0.5f);
        h.load_scene(scenes::MenuScene);
        h.frames(2);
        EXPECT_FALSE(cars->active_self()) << "leaving the garage hides them";
    }
}
