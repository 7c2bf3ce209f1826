/*
 * Scripted button presses pause, resume and leave a race, and the tests judge each run by its JSON
 * report. Every test makes a temporary directory that serves as both the game's data directory and
 * the place of the report, and removes it after its last check. A report shows only the end of a
 * run, so the run length picks the moment that is looked at.
 */
#include <gtest/gtest.h>

#include "tests/flow/run_game.h"
#include "tests/support/harness.h"

namespace {

nlohmann::json run(const std::filesystem::path& dir, const std::vector<std::string>& args) {
    return test::run_game(dir, dir / "report.json", args);
}

}  // namespace

TEST(PressFlow, PauseAtTwoAndResumeAtThreeSeconds) {
    const auto dir = test::make_temp_dir("dustdrift-flow");
    struct Case {
        const char* seconds;
        double time_scale;
        nlohmann::json panels;
    };
    // The pause lasts from 2 s to 3 s, so 1.9 s ends before it, 2.5 s inside it and 4 s after it.
    for (const Case& c : {Case{"1.9", 1.0, nlohmann::json::array()},
                          Case{"2.5", 0.0, nlohmann::json::array({"Pause Panel"})},
                          Case{"4", 1.0, nlohmann::json::array()}}) {
        // Resume@3 stands before Pause@2, so the checks hold only if presses fire by time and not
        // by argument order. The 1.9 s run ends before both and still expects no error line.
        const auto j =
            run(dir, {"--scene", "PlayScene", "--set", "StartRace=7", "--set", "EndTutorial=1",
                      "--press", "Resume@3", "--press", "Pause@2", "--seconds", c.seconds});
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(j["error_lines"], 0);
        EXPECT_EQ(j["race"]["time_scale"], c.time_scale);
        EXPECT_EQ(j["race"]["panels"], c.panels);
        EXPECT_EQ(j["race"]["level"], 7);
        EXPECT_EQ(j["race"]["level_object"], "Level 7");
        EXPECT_EQ(j["race"]["director"], "Challenge7");
        EXPECT_EQ(j["race"]["cars"][0]["name"], "Varnok");
    }
    std::filesystem::remove_all(dir);
}

TEST(PressFlow, NoButtonOfThatNameIsAnErrorLineAndTheRunGoesOn) {
    const auto dir = test::make_temp_dir("dustdrift-flow");
    // "Resume" exists only while the pause panel is open.
    const auto j = run(dir, {"--scene", "PlayScene", "--set", "EndTutorial=1", "--press",
                             "Resume@1", "--press", "Nowhere@1.5", "--seconds", "2"});
    // One line for each of the two presses that find no button.
    EXPECT_EQ(j["error_lines"], 2);
    EXPECT_EQ(j["race"]["time_scale"], 1.0);
    EXPECT_TRUE(j["race"]["level"].is_null()) << "StartRace absent: no level";
    std::filesystem::remove_all(dir);
}

TEST(PressFlow, MainMenuLeadsToTheMenu) {
    const auto dir = test::make_temp_dir("dustdrift-flow");
    const auto j =
        run(dir, {"--scene", "PlayScene", "--set", "EndTutorial=1", "--set", "StartRace=3",
                  "--press", "Pause@1", "--press", "Main Menu@1.5", "--seconds", "2.5"});
    EXPECT_EQ(j["scene"], "MenuScene");
    EXPECT_EQ(j["error_lines"], 0);
    EXPECT_FALSE(j.contains("race")) << "no race section without a race scene";
    std::filesystem::remove_all(dir);
}
