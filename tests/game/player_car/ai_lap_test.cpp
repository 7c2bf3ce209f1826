// Computer drivers on the loop course: four opponents and the player start from one grid, and
// every opponent laps the course on the car's own physics without leaving it.

#include <gtest/gtest.h>

#include "content/scenes/race_cars.h"
#include "game/player_car/Olvex_AICarController.h"
#include "game/player_car/Olvex_AIWaypointsContainer.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/race/currentwaypoint.h"
#include "tests/support/harness.h"
#include "tests/support/loop_course.h"

namespace {

TEST(AILap, FourOpponentsLapTheCourseWithoutLeavingIt) {
    test::Harness h;
    test::LoopCourse c;
    test::LoopCourseLayout layout;
    layout.opponents = 4;
    layout.playerOnGrid = true;
    h.load_scene("Loop", [&] { c = test::build_loop_course(layout); });

    const std::size_t n = c.opponents.size();
    std::vector<float> lap_time(n, 0), worst(n, 0);
    std::vector<int> passed(n, 0);
    float t = 0;
    bool all = false;
    while (t < 150 && !all) {
        test::steer_player_along(c);
        h.frames(1);
        t += 1.0f / 60;
        all = true;
        for (std::size_t i = 0; i < n; ++i) {
            const auto idx = static_cast<int>(i);
            worst[i] =
                std::max(worst[i], c.DistanceFromLine(c.opponents[i]->transform().position()));
            if (lap_time[i] == 0 && c.driver(idx).lap >= 1) {
                lap_time[i] = t;
                passed[i] = c.driver(idx).totalWaypointPassed;
            }
            all = all && lap_time[i] > 0;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(c.opponents[i]->name());
        std::printf("%s: lap %.1f s, at most %.1f m off the line\n", c.opponents[i]->name().c_str(),
                    lap_time[i], worst[i]);
        EXPECT_GT(lap_time[i], 0) << "no lap in 150 s";
        EXPECT_LT(worst[i], 8) << "left the course";
        // The lap is counted as the last waypoint is passed, after the whole list.
        EXPECT_EQ(passed[i], c.course->count());
    }

    // The race report lists every car with its course tracker's waypoint and its laps.
    const nlohmann::json cars = content::race_cars();
    ASSERT_EQ(cars.size(), n + 1);
    EXPECT_EQ(cars[0]["name"], "Varnok");
    EXPECT_TRUE(cars[0]["player"].get<bool>());
    EXPECT_TRUE(cars[0]["lap"].is_null());
    for (std::size_t i = 1; i <= n; ++i) {
        EXPECT_FALSE(cars[i]["player"].get<bool>());
        EXPECT_EQ(cars[i]["lap"], 1);
        EXPECT_EQ(cars[i]["waypoint"], c.tracker(static_cast<int>(i - 1)).current_Waypoint);
        EXPECT_GE(cars[i]["waypoint"].get<int>(), 2);
    }
}

}  // namespace
