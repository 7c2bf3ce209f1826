// Every career level with opponents, raced: the player's car on the waypoint driver of headless
// runs, the opponents on their computer drivers from the grid. Each opponent completes its
// course (a lap, or the road to the finish) within the 150 s of a race clock.

#include <gtest/gtest.h>

#include <cstdio>

#include "game/player_car/Olvex_AICarController.h"
#include "tests/support/course_race.h"
#include "tests/support/harness.h"

namespace {

class CourseOpponents : public testing::TestWithParam<int> {};

TEST_P(CourseOpponents, EachOpponentCompletesItsCourseWithinTheRaceClock) {
    const int level = GetParam();
    test::Harness h;
    const content::CourseLayout layout = test::race_on_course(h, level);

    const std::size_t n = layout.opponents.size();
    std::vector<float> done(n, 0);
    float t = 0;
    bool all = false;
    while (t < 150 && !all) {
        h.frames(1);
        t += 1.0f / 60;
        all = true;
        for (std::size_t i = 0; i < n; ++i) {
            const auto* d = layout.opponents[i]->get_component<Olvex_AICarController>();
            if (done[i] == 0 && d->lap >= 1) done[i] = t;
            all = all && done[i] > 0;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const auto* d = layout.opponents[i]->get_component<Olvex_AICarController>();
        std::printf("level %d %s: %.1f s (waypoint %d)\n", level,
                    layout.opponents[i]->name().c_str(), done[i], d->currentWaypoint);
        EXPECT_GT(done[i], 0) << layout.opponents[i]->name() << " did not finish in 150 s";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, CourseOpponents,
                         testing::Values(1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));

}  // namespace
