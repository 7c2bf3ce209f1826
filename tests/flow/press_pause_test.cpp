#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "content/register_content.h"
#include "engine/app/app.h"
#include "tests/support/harness.h"

namespace {

// A headless run of the game's executable entry point; returns the report.
nlohmann::json run(const std::filesystem::path& dir, std::vector<std::string> args) {
    const auto report = dir / "report.json";
    std::vector<std::string> all = {"--headless",    "--data-dir",  dir.string(), "--report",
                                    report.string(), "--log-level", "off"};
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

}  // namespace

TEST(PressFlow, PauseAtTwoAndResumeAtThreeSeconds) {
    const auto dir = test::make_temp_dir("dustdrift-flow");
    struct Case {
        const char* seconds;
        double time_scale;
        nlohmann::json panels;
    };
    for (const Case& c : {Case{"1.9", 1.0, nlohmann::json::array()},
                          Case{"2.5", 0.0, nlohmann::json::array({"Pause Panel"})},
                          Case{"4", 1.0, nlohmann::json::array()}}) {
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
