#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "content/register_content.h"
#include "engine/app/app.h"
#include "tests/support/harness.h"

namespace {

// A headless run of the game's executable entry point from its first scene; returns the report.
nlohmann::json run(const std::filesystem::path& dir, std::vector<std::string> args) {
    const auto report = dir / "report.json";
    std::vector<std::string> all = {"--headless", "--data-dir",    (dir / "data").string(),
                                    "--report",   report.string(), "--log-level",
                                    "off"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<const char*> argv{"dustdrift"};
    for (const auto& a : all) argv.push_back(a.c_str());
    engine::AppSetup setup;
    setup.register_content = content::register_content;
    setup.first_scene = content::first_scene();
    EXPECT_EQ(engine::run_app(static_cast<int>(argv.size()), argv.data(), setup), 0);
    std::ifstream in(report);
    return nlohmann::json::parse(in);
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
