// The rewarded-video panels as a player reaches them, in the game's own scenes on the stand-in
// ad network: pressed buttons only, no saved key written by the test but the coins.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/flow/run_game.h"
#include "tests/support/harness.h"

namespace {

nlohmann::json run(const std::filesystem::path& dir, const std::vector<std::string>& args) {
    return test::run_game(dir, dir / "report.json", args);
}

// Each screen's free-coins button opens the real video panel, whose coins video pays 250 and
// starts the cooldown and whose diamonds video pays 100.
TEST(RewardVideosFlow, TheMenuLevelScreenAndGarageOpenTheFreeCoinsPanel) {
    struct Case {
        const char* scene;
        const char* opener;
        const char* watch;
        int coins, diamonds;
    };
    for (const Case& c : {Case{"MenuScene", "Free Cash", "Watch Coins Video", 250, 0},
                          Case{"LevelSelection", "Free Cash", "Watch Coins Video", 250, 0},
                          Case{"Garage", "Free Coins", "Watch Diamonds Video", 0, 100}}) {
        SCOPED_TRACE(c.scene);
        const auto dir = test::make_temp_dir("dustdrift-rewards");
        const auto j =
            run(dir, {"--scene", c.scene, "--ads", "fill", "--press", std::string(c.opener) + "@1",
                      "--press", std::string(c.watch) + "@2", "--press", "Close Free Cash@9",
                      "--seconds", "9.5"});
        EXPECT_EQ(j["error_lines"], 0);
        const auto& keys = j["saved_keys"];
        EXPECT_EQ(keys.value("Coins", 0), c.coins);
        EXPECT_EQ(keys.value("Diamonds", 0), c.diamonds);
        EXPECT_EQ(keys.contains("HE"), c.coins > 0);
        std::filesystem::remove_all(dir);
    }
}

// Car 2 from the garage's video offer: five finished videos unlock it (the offer closes and
// the buy button goes), a step away and back offers Select, and the level screen's START
// races it.
TEST(RewardVideosFlow, FiveVideosUnlockCarTwoWhichIsThenRaced) {
    const auto dir = test::make_temp_dir("dustdrift-rewards");
    std::vector<std::string> args = {"--scene", "Garage",        "--ads",   "fill",
                                     "--set",   "EndTutorial=1", "--press", "Car Right@0.5"};
    // A video plays for 5 s, and the next one loads after it.
    for (int video = 0; video < 5; ++video)
        args.insert(args.end(), {"--press", "Watch Car Video@" + std::to_string(1 + 7 * video)});
    for (const char* press :
         {"Car Right@37", "Car Left@37.5", "Select@38", "Level 1@40", "Start@41", "Play@45"})
        args.insert(args.end(), {"--press", press});
    args.insert(args.end(), {"--seconds", "50"});
    const auto j = run(dir, args);
    EXPECT_EQ(j["error_lines"], 0);
    const auto& keys = j["saved_keys"];
    EXPECT_EQ(keys["DisplayAds"], 5);
    EXPECT_EQ(keys["UnLock_Car2"], 1);
    EXPECT_FALSE(keys.contains("Car2_Check")) << "unlocked by the videos, not bought";
    EXPECT_EQ(keys.value("Coins", 0), 0);
    EXPECT_EQ(keys["Choose_Cars"], 2);
    EXPECT_EQ(j["scene"], "PlayScene");
    EXPECT_EQ(j["race"]["level"], 1);
    EXPECT_EQ(j["race"]["state"], "racing");
    std::filesystem::remove_all(dir);
}

}  // namespace
