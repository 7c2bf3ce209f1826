// A short soak: races in a row in one process, each reloading the race scene from the result
// board as a player does. Whatever a race leaves behind (nodes, bodies, meshes, textures, clips,
// audio sources, cameras, timed calls, routines) shows as a count that grows from one visit of
// a level to the next; the long run is build/bench/bench_soak.

#include <gtest/gtest.h>

#include "tests/support/soak.h"

namespace {

TEST(Soak, RacesInARowLeaveNothingBehindAndKeepEveryCarFinite) {
    test::SoakOptions options;
    options.levels = {1, 2, 3};
    options.races = 6;
    test::Soak soak(options);
    const test::SoakResult result = soak.run();
    ASSERT_EQ(result.races.size(), 6u);

    EXPECT_EQ(result.error_lines, 0) << (result.errors.empty() ? "" : result.errors.front());
    for (const auto& r : result.races) {
        SCOPED_TRACE("race " + std::to_string(r.index) + ", level " + std::to_string(r.level));
        EXPECT_EQ(r.nan_frames, 0) << r.first_nan;
        EXPECT_TRUE(r.board) << "the result board never opened";
        // The board's own button got the next race going: no player is left on it.
        if (r.index < 6) EXPECT_NE(r.left_by, "load");
    }
    // Level n's second visit holds what its first did.
    for (std::size_t i = 3; i < 6; ++i) {
        const auto& first = result.races[i - 3];
        const auto& again = result.races[i];
        EXPECT_EQ(again.loaded.differences(first.loaded), "") << "level " << again.level;
    }
}

}  // namespace
