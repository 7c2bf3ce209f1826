// A fresh install in the race scene, headless on the waypoint driver: the control tutorial asks
// for each control in turn, the run presses it (or the step's "next" button) when asked, and
// the tutorial's end reloads the scene into the first career race.

#include <gtest/gtest.h>

#include "tests/flow/run_game.h"
#include "tests/support/harness.h"

namespace {

nlohmann::json run(const std::filesystem::path& dir, const std::vector<std::string>& args) {
    return test::run_game(dir, dir / "report.json", args);
}

}  // namespace

TEST(TutorialFlow, AFreshInstallPlaysTheTutorialToItsEndAndTheFirstRaceStarts) {
    // The dialog comes at 4 s; each control shows 1 s (buttons) or 2 s (wheel, tilt) of game
    // time after the last press, at half speed until the first press.
    struct Case {
        const char* choice;
        std::vector<std::string> presses;
    };
    const Case cases[] = {
        {"Choose Buttons@5", {"Left@8", "Right@10", "Brake@12", "NOS@14", "Handbrake@16"}},
        {"Choose Wheel@5", {"Tutorial Next@10", "Tutorial Next@13", "NOS@16", "Handbrake@19"}},
        {"Choose Tilt@5", {"Tutorial Next@10", "Tutorial Next@13", "NOS@16", "Handbrake@19"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        const auto dir = test::make_temp_dir("dustdrift-tutorial");
        std::vector<std::string> args = {"--scene", "PlayScene", "--autodrive", "--seconds",
                                         "30",      "--press",   c.choice};
        for (const auto& p : c.presses) {
            args.push_back("--press");
            args.push_back(p);
        }
        const auto j = run(dir, args);
        EXPECT_EQ(j["error_lines"], 0) << "every press found its control";
        const auto& keys = j["saved_keys"];
        EXPECT_EQ(keys["EndTutorial"], 1);
        EXPECT_EQ(keys["StartRace"], 1);
        // The scheme chosen in the tutorial was saved, and the career race's intro puts it back
        // to tilt, as it does at every race start.
        EXPECT_EQ(keys["Controls"], 1);
        EXPECT_EQ(keys["Control2"], 1);
        const auto& race = j["race"];
        EXPECT_EQ(race["level"], 1);
        EXPECT_EQ(race["director"], "Challenge_1");
        EXPECT_EQ(race["state"], "racing");
        EXPECT_FALSE(race["handover_s"].is_null()) << "the career race handed the car over";
        std::filesystem::remove_all(dir);
    }
}
