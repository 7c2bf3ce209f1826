#include <gtest/gtest.h>

#include "tests/flow/run_game.h"
#include "tests/support/harness.h"

namespace {

nlohmann::json run(const std::filesystem::path& dir, const std::vector<std::string>& args) {
    return test::run_game(dir / "data", dir / "report.json", args);
}

// A first run, as a player meets it: through the loader, the splash and the hand-off into the
// menu (6.4 s), Play, the level 1 card and START; in the race (10.6 s) the level panel's PLAY,
// and the waypoint driver plays the race to its finish line, where the result board opens and
// pays the race's points.
TEST(MenuFlow, FreshInstallPlaysLevelOneFromTheMenu) {
    const auto dir = test::make_temp_dir("dustdrift-flow");
    const auto j =
        run(dir, {"--set", "EndTutorial=1", "--autodrive", "--press", "Play@7", "--press",
                  "Level 1@8", "--press", "Start@9", "--press", "Play@13", "--seconds", "180"});
    EXPECT_EQ(j["error_lines"], 0);
    EXPECT_EQ(j["scene"], "PlayScene");
    EXPECT_EQ(j["race"]["level"], 1);
    EXPECT_EQ(j["race"]["level_object"], "Challenge 1");
    EXPECT_EQ(j["race"]["panels"], nlohmann::json::array({"LevelComplete"}));
    EXPECT_GE(j["race"]["place"].get<int>(), 1);
    EXPECT_GT(j["saved_keys"]["Coins"].get<int>(), 0) << "the result points were paid";
    EXPECT_TRUE(j["autodrive"]["finished"].get<bool>());
    EXPECT_EQ(j["autodrive"]["waypoints_passed"], j["autodrive"]["waypoints"]);
    EXPECT_LT(j["simulated_seconds"].get<double>(), 179) << "the run ended at the finish";
    const auto& keys = j["saved_keys"];
    for (const char* one : {"Welcome", "Levels", "CLevel2", "StartRace", "Locke1", "Choose_Cars",
                            "Play_Level", "Main", "CLevel", "EndTutorial"})
        EXPECT_EQ(keys[one], 1) << one;
    for (const char* zero : {"next_level", "Restart1"}) EXPECT_EQ(keys[zero], 0) << zero;
    EXPECT_FALSE(keys.contains("Locke2"));
    EXPECT_FALSE(keys.contains("PlayerName")) << "the welcome panel was left alone";
    std::filesystem::remove_all(dir);
}

}  // namespace
