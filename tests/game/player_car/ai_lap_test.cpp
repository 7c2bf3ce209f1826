// Computer drivers on the loop course: they lap it on the car's own physics without leaving it.

#include <gtest/gtest.h>

#include "game/player_car/Olvex_AICarController.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/race/currentwaypoint.h"
#include "tests/support/harness.h"
#include "tests/support/loop_course.h"

namespace {

TEST(AILap, OpponentsLapTheCourseWithoutLeavingIt) {
    test::Harness h;
    test::LoopCourse c;
    test::LoopCourseSpec spec;
    spec.opponents = 2;
    h.load_scene("Loop", [&] { c = test::build_loop_course(spec); });

    std::vector<float> lap_time(c.opponents.size(), 0), worst(c.opponents.size(), 0);
    float t = 0;
    while (t < 150) {
        h.frames(1);
        t += 1.0f / 60;
        bool all = true;
        for (std::size_t i = 0; i < c.opponents.size(); ++i) {
            const auto idx = static_cast<int>(i);
            worst[i] = std::max(worst[i], c.DistanceFromLine(c.opponents[i]->transform().position()));
            if (lap_time[i] == 0 && c.driver(idx).lap >= 1) lap_time[i] = t;
            all = all && lap_time[i] > 0;
        }
        if (all) break;
    }
    for (std::size_t i = 0; i < c.opponents.size(); ++i) {
        SCOPED_TRACE(c.opponents[i]->name());
        EXPECT_GT(lap_time[i], 0) << "no lap in 150 s";
        EXPECT_LT(worst[i], 8) << "left the course";
    }
}

}  // namespace
