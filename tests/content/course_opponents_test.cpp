// Every career level with opponents, raced: the player's car on the waypoint driver of headless
// runs, the opponents on their computer drivers from the grid. Each opponent completes its
// course (a lap, or the road to the finish) within the 150 s of a race clock, unless a
// knock-out round takes it off the course first (levels 2, 8 and 11 remove the last car every
// round); at least one always finishes.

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
    // Knocked-out cars are destroyed, so the test holds them through references.
    std::vector<engine::Ref<engine::Node>> cars(layout.opponents.begin(), layout.opponents.end());
    std::vector<float> done(n, 0);
    std::vector<int> lastWaypoint(n, 0);
    auto out = [&](std::size_t i) { return !cars[i] || cars[i]->is_destroyed(); };
    float t = 0;
    bool all = false;
    while (t < 150 && !all) {
        h.frames(1);
        t += 1.0f / 60;
        all = true;
        for (std::size_t i = 0; i < n; ++i) {
            if (out(i)) continue;
            const auto* d = cars[i]->get_component<Olvex_AICarController>();
            lastWaypoint[i] = d->currentWaypoint;
            if (done[i] == 0 && d->lap >= 1) done[i] = t;
            all = all && done[i] > 0;
        }
    }
    int finished = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const bool knockedOut = out(i) && done[i] == 0;
        std::printf("level %d opponent %zu: %.1f s (waypoint %d)%s\n", level, i + 1, done[i],
                    lastWaypoint[i], knockedOut ? ", knocked out" : "");
        if (done[i] > 0) ++finished;
        if (!knockedOut) {
            EXPECT_GT(done[i], 0) << "opponent " << i + 1 << " did not finish in 150 s";
        }
    }
    EXPECT_GT(finished, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, CourseOpponents,
                         testing::Values(1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));

}  // namespace
