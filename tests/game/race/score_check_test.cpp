// The result points a gate pays: the place table, the time points from the race clock, and the
// coins they add up to.

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/common/SavedKeys.h"
#include "game/race/GameTime.h"
#include "game/race/ScoreCheck.h"
#include "tests/support/harness.h"

// The index counts from 0 and the points are 480 - 80 * index, so index 5 gives 80 and index 6
// exactly 0. Index 9 would give -240 and is held at 0. Index -1 is a case of its own worth 400,
// not the 560 of the formula.
TEST(ScoreCheck, PlacePointsFallEightyAPlaceAndNeverGoBelowZero) {
    const std::pair<int, int> cases[] = {{0, 480}, {1, 400}, {2, 320}, {5, 80},
                                         {6, 0},   {9, 0},   {-1, 400}};
    for (const auto& [place, points] : cases)
        EXPECT_EQ(ScoreCheck::PlacePoints(place), points) << place;
}

// Each second left is worth three points, and a clock at 0 counts as one second: 0 gives 3 and 100
// gives 300. The raised value is used for the sum only, so the clock must still read 0 afterwards.
TEST(ScoreCheck, TimePointsComeFromTheClockRaisedToOneSecondWithoutTouchingIt) {
    test::Harness h(test::no_content());
    ScoreCheck* score = nullptr;
    GameTime* clock = nullptr;
    engine::Text* total = nullptr;
    h.build([&] {
        engine::Node& n = engine::create_node("Gate");
        score = &n.add_component<ScoreCheck>();
        total = &engine::create_node("Total").add_component<engine::Text>();
        score->Total_Points = total;
    });
    h.frames(1);

    score->calculateScore(0);  // no race clock on this level: no time points
    EXPECT_EQ(score->check_Time_Points, 0);
    EXPECT_EQ(score->check_PositionPoints, 480);
    EXPECT_GE(score->check_Distance_Points, 200);
    EXPECT_LE(score->check_Distance_Points, 399);
    EXPECT_GE(score->check_Drift_Points, 20);
    EXPECT_LE(score->check_Drift_Points, 119);
    // The next call overwrites Total, so each result is kept aside for the coin sum at the end.
    const int first = score->Total;
    EXPECT_EQ(total->text, std::to_string(first));
    EXPECT_EQ(engine::Prefs::get_int(keys::Coins, 0), first);

    // The clock is created after the gate has started, so the gate must not have settled for
    // having none.
    h.build([&] { clock = &engine::create_node("Clock").add_component<GameTime>(); });
    h.frames(1);
    clock->Seconds = 0;
    score->calculateScore(2);
    EXPECT_EQ(score->check_Time_Points, 3);
    EXPECT_EQ(clock->Seconds, 0);
    const int second = score->Total;
    clock->Seconds = 100;
    score->calculateScore(0);
    EXPECT_EQ(score->check_Time_Points, 300);
    // Every call adds to the coins, so three results leave the sum of their totals.
    EXPECT_EQ(engine::Prefs::get_int(keys::Coins, 0), first + second + score->Total);
}

// The same seed draws the same distance and drift points, so a seeded race pays a known total:
// (place index, seconds left) -> place and time points, and the coins rise by the total.
TEST(ScoreCheck, SeededResultsPayTheirPartsIntoTheCoins) {
    struct Case {
        int place, seconds, placePoints, timePoints;
    };
    for (const Case& c : {Case{0, 100, 480, 300}, Case{2, 0, 320, 3}, Case{-1, 50, 400, 150}}) {
        SCOPED_TRACE(c.place);
        test::Harness h(test::no_content());
        ScoreCheck* score = nullptr;
        GameTime* clock = nullptr;
        h.build([&] {
            score = &engine::create_node("Gate").add_component<ScoreCheck>();
            clock = &engine::create_node("Clock").add_component<GameTime>();
        });
        h.frames(1);
        clock->Seconds = c.seconds;
        int totals[2] = {0, 0};
        // Two rounds with equal input; the reference stores each round's total for the comparison
        // below.
        for (int& total : totals) {
            // Seeding comes directly before the scoring, so no other random draw can slip in
            // between and shift the points.
            engine::Random::seed(2024);
            const int before = engine::Prefs::get_int(keys::Coins, 0);
            score->calculateScore(c.place);
            total = score->Total;
            EXPECT_EQ(engine::Prefs::get_int(keys::Coins, 0), before + total);
        }
        EXPECT_EQ(totals[0], totals[1]);
        EXPECT_EQ(score->check_PositionPoints, c.placePoints);
        EXPECT_EQ(score->check_Time_Points, c.timePoints);
        // The four parts must make up the whole. For index 0 with 100 seconds left, the total lies
        // between 480 + 200 + 20 + 300 = 1000 and 480 + 399 + 119 + 300 = 1298.
        EXPECT_EQ(score->Total, c.placePoints + score->check_Distance_Points +
                                    score->check_Drift_Points + c.timePoints);
        EXPECT_GE(score->check_Distance_Points, 200);
        EXPECT_LE(score->check_Distance_Points, 399);
        EXPECT_GE(score->check_Drift_Points, 20);
        EXPECT_LE(score->check_Drift_Points, 119);
    }
}
