// A short soak: races in a row in one process, each reloading the race scene from the result
// board as a player does. Whatever a race leaves behind (nodes, bodies, meshes, textures, clips,
// audio sources, cameras, timed calls, routines) shows as a count that grows from one visit of
// a level to the next; the long run is build/bench/bench_soak.

#include "tests/support/soak.h"

#include <gtest/gtest.h>

namespace {

TEST(Soak, RacesInARowLeaveNothingBehindAndKeepEveryCarFinite) {
    test::SoakOptions options;
    options.levels = {1, 2, 3};
    options.races = 9;
    test::Soak soak(options);
    const test::SoakResult result = soak.run();
    ASSERT_EQ(result.races.size(), 9u);

    EXPECT_EQ(result.error_lines, 0) << (result.errors.empty() ? "" : result.errors.front());
    for (const auto& r : result.races) {
        SCOPED_TRACE("race " + std::to_string(r.index) + ", level " + std::to_string(r.level));
        EXPECT_EQ(r.nan_frames, 0) << r.first_nan;
        EXPECT_TRUE(r.state == "finished" || r.state == "lost") << r.state;
        // A button of the board or of the rule's result panel got the next race going: no
        // player is left on a screen with no way on.
        EXPECT_NE(r.left_by, "load");
    }
    // Level n's third visit holds no more than its second did (the first visit of a level may
    // fill caches that stay).
    for (std::size_t i = 6; i < 9; ++i) {
        const auto& first = result.races[i - 3];
        const auto& again = result.races[i];
        EXPECT_EQ(again.loaded.growth(first.loaded), "") << "level " << again.level;
    }
}

}  // namespace
