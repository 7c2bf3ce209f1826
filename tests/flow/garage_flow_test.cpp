#include <gtest/gtest.h>

#include "tests/flow/run_game.h"
#include "tests/support/harness.h"

namespace {

nlohmann::json run(const std::filesystem::path& dir, const std::vector<std::string>& args) {
    return test::run_game(dir, dir / "report.json", args);
}

}  // namespace

// A player with 8000 coins steps to car 3, buys it, paints it with its free swatch 2 and races
// it; the next race scene shows car 3.
TEST(GarageFlow, BuyPaintAndChooseCar3ThenRaceIt) {
    const auto dir = test::make_temp_dir("dustdrift-garage");
    const auto garage =
        run(dir, {"--scene",       "Garage",      "--set",         "Coins=8000", "--press",
                  "Car Right@0.5", "--press",     "Car Right@0.8", "--press",    "Buy@1.1",
                  "--press",       "Yes Buy@1.4", "--press",       "Paint@1.7",  "--press",
                  "Swatch 2@2.0",  "--press",     "Race@2.3",      "--seconds",  "3"});
    const auto& keys = garage["saved_keys"];
    EXPECT_EQ(keys["Coins"], 0);
    EXPECT_EQ(keys["Car3_Check"], 1);
    EXPECT_EQ(keys["Car3_L1"], 2);
    EXPECT_EQ(keys["Choose_Cars"], 3);
    EXPECT_EQ(keys["Levels"], 1);
    EXPECT_EQ(keys["StartRace"], 0);

    const auto race = run(dir, {"--scene", "PlayScene", "--set", "StartRace=1", "--set",
                                "EndTutorial=1", "--seconds", "2"});
    // The count is the process's: the race adds no error line of its own.
    EXPECT_EQ(race["error_lines"], garage["error_lines"]);
    EXPECT_EQ(race["race"]["level"], 1);
    std::filesystem::remove_all(dir);
}

// Without the coins the purchase does not open, and Next asks to buy the car first.
TEST(GarageFlow, TooFewCoinsAndAnUnboughtCar) {
    const auto dir = test::make_temp_dir("dustdrift-garage");
    const auto j = run(dir, {"--scene", "Garage", "--set", "Coins=7999", "--press", "Car Left@0.5",
                             "--press", "Buy@0.8", "--press", "Yes Buy@1.1", "--seconds", "1.5"});
    EXPECT_EQ(j["saved_keys"]["Coins"], 7999);
    EXPECT_FALSE(j["saved_keys"].contains("Car7_Check"));
    EXPECT_EQ(j["error_lines"], 1) << "\"Yes Buy\" is not on screen";
    std::filesystem::remove_all(dir);
}

// Rim 7 bought and car 1's suspension tuned to level 9 and unlocked for the race.
TEST(GarageFlow, BuyRim7AndTuneCar1ToLevel9) {
    const auto dir = test::make_temp_dir("dustdrift-garage");
    const auto j = run(dir, {"--scene",   "Garage",
                             "--set",     "Coins=3000",
                             "--press",   "Rims@0.5",
                             "--press",   "Rim Lock 7@1.5",
                             "--press",   "Buy Rim@1.8",
                             "--press",   "Back Panel@2.1",
                             "--press",   "Tuning@2.4",
                             "--press",   "Suspension Level 9@3",
                             "--press",   "Unlock Tuning@3.3",
                             "--seconds", "4"});
    EXPECT_EQ(j["error_lines"], 0);
    const auto& keys = j["saved_keys"];
    EXPECT_EQ(keys["Coins"], 500);
    EXPECT_EQ(keys["Car1_W7"], 1);
    EXPECT_EQ(keys["Car1_Tyre"], 7);
    EXPECT_EQ(keys["Car1_Suspension"], 9);
    EXPECT_EQ(keys["Car1_Mod"], 1);
    EXPECT_EQ(keys["Car_Chk_Sus"], 1);
    EXPECT_EQ(keys["Car_Chk_Cam"], 1);
    std::filesystem::remove_all(dir);
}
