/*
 * Runs the application from its arguments to its exit status and checks what a run leaves behind.
 * The first two tests go through run, which calls engine::run_app as a main function would, and
 * look at the status, the JSON report and the progress store in a temporary directory. The last
 * one skips the command line and gives a headless driver its options directly, so that it can set
 * the time scale first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "content/register_content.h"
#include "engine/app/app.h"
#include "engine/app/command_line.h"
#include "engine/app/driver.h"
#include "engine/core/time.h"
#include "game/common/SceneNames.h"
#include "tests/support/harness.h"

namespace {

int run(std::vector<std::string> args) {
    std::vector<const char*> argv{"dustdrift"};
    // argv only points into the strings of args, which therefore must stay unchanged until run_app
    // returns.
    for (const auto& a : args) argv.push_back(a.c_str());
    engine::AppSetup setup;
    setup.register_content = content::register_content;
    setup.first_scene = content::first_scene();
    return engine::run_app(static_cast<int>(argv.size()), argv.data(), setup);
}

}  // namespace

TEST(RunApp, HeadlessRunWritesTheReportWithSavedKeys) {
    auto dir = test::make_temp_dir("dustdrift-app");
    auto report = dir / "report.json";
    // 420 frames at 60 a second make 7.0 seconds, enough for the 0.1 + 4 + 2.2 = 6.3 seconds that
    // pass before the menu scene.
    ASSERT_EQ(run({"--headless", "--frames", "420", "--data-dir", dir.string(), "--set",
                   "Coins=250", "--set", "PlayerName=\"Dana\"", "--report", report.string(),
                   "--log-level", "warning"}),
              0);
    std::ifstream in(report);
    auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["scene"], scenes::MenuScene)
        << "the loader hands over at 0.1 s, the splash 4 s later, the hand-off 2.2 s after that";
    EXPECT_EQ(j["frames"], 420);
    EXPECT_NEAR(j["simulated_seconds"].get<double>(), 7.0, 1e-6);
    EXPECT_EQ(j["error_lines"], 0);
    EXPECT_EQ(j["saved_keys"]["Coins"], 250);
    EXPECT_EQ(j["saved_keys"]["PlayerName"], "Dana");
    EXPECT_TRUE(std::filesystem::exists(dir / "progress.db")) << "saved keys were committed";
    std::filesystem::remove_all(dir);
}

// Status 2 stands for a run refused because of its arguments, while asking for help counts as
// success.
TEST(RunApp, UnknownSceneOrOptionExitsWithTwo) {
    auto dir = test::make_temp_dir("dustdrift-app");
    EXPECT_EQ(run({"--headless", "--scene", "Nowhere", "--data-dir", dir.string()}), 2);
    EXPECT_EQ(run({"--no-such-option"}), 2);
    EXPECT_EQ(run({"--help"}), 0);
    std::filesystem::remove_all(dir);
}

// `--seconds` counts the run's clock: neither slow motion nor a pause stretches a run.
TEST(RunApp, SecondsCountTheRunsClockThroughSlowMotionAndPauses) {
    for (const float scale : {0.5f, 0.0f}) {
        test::HarnessOptions bare;
        bare.content = false;
        bare.subsystems = false;
        test::Harness h(bare);
        engine::AppOptions options;
        options.seconds = 2;
        engine::Time::set_time_scale(scale);
        ASSERT_EQ(engine::make_headless_driver()->run(h.engine(), options), 0);
        // Two seconds are 120 frames at either scale. Only the game's own clock follows the scale:
        // it reaches 1 second at 0.5 and stays at 0 when paused.
        EXPECT_EQ(h.engine().time().frame_count, 120) << "time scale " << scale;
        EXPECT_NEAR(h.engine().time().time, 2 * scale, 1e-6) << "time scale " << scale;
    }
}
