// A career played from a fresh install, as a player's clicks and driving: the splash, the
// control tutorial, the menu, then each career level in turn from the menu through the garage
// (where the level's car is picked) and the level screen, each race won by the waypoint
// driver. Each level is a stage of its own so that ctest runs them side by side: a stage
// starts from the store the stage before it left, kept as a checked-in copy in
// tests/flow/career/, and checks that its own end store matches the copy the next stage starts
// from. DD_CAREER_WRITE=1 rewrites the copies from the runs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/common/SavedKeys.h"
#include "tests/flow/run_game.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

fs::path store_copy(int level) {
    const char* source = std::getenv("DD_SOURCE_DIR");
    return fs::path(source ? source : ".") / "tests" / "flow" / "career" /
           ("after_level_" + std::to_string(level) + ".json");
}

nlohmann::json read_json(const fs::path& p) {
    std::ifstream in(p);
    if (!in) return nullptr;
    return nlohmann::json::parse(in);
}

// The saved keys as --set arguments, each with its type.
std::vector<std::string> set_args(const nlohmann::json& keys) {
    std::vector<std::string> out;
    for (const auto& [key, value] : keys.items()) {
        std::ostringstream v;
        if (value.is_string()) {
            v << '"' << value.get<std::string>() << '"';
        } else if (value.is_number_float()) {
            v << value.get<double>();
            if (v.str().find_first_of(".e") == std::string::npos) v << ".0";
        } else {
            v << value.get<long long>();
        }
        out.push_back("--set");
        out.push_back(key + "=" + v.str());
    }
    return out;
}

std::vector<std::string> presses(const std::vector<std::string>& at) {
    std::vector<std::string> out;
    for (const auto& p : at) {
        out.push_back("--press");
        out.push_back(p);
    }
    return out;
}

// Keys whose amounts follow the race's times and points: the next stage may start with less.
bool is_amount(const std::string& key) { return key == "Coins" || key.rfind("Score", 0) == 0; }

// The end store against the copy the next stage starts from (or the copy rewritten).
void check_against_copy(int level, const nlohmann::json& keys) {
    const fs::path copy = store_copy(level);
    if (std::getenv("DD_CAREER_WRITE")) {
        // Only a won level leaves a store for the next stage.
        if (keys.value("CLevel2", 0) == level + 1) std::ofstream(copy) << keys.dump(2) << "\n";
        return;
    }
    const nlohmann::json want = read_json(copy);
    ASSERT_FALSE(want.is_null()) << copy;
    for (const auto& [key, value] : want.items()) {
        ASSERT_TRUE(keys.contains(key)) << key;
        if (is_amount(key))
            EXPECT_GE(keys[key].get<double>(), value.get<double>()) << key;
        else
            EXPECT_EQ(keys[key], value) << key;
    }
    for (const auto& [key, value] : keys.items())
        EXPECT_TRUE(want.contains(key)) << "a key the next stage would not have: " << key;
}

// What every won stage shows: its race on the level asked for, won, the next level the
// current one, and no control missed.
void check_won(int level, const nlohmann::json& j) {
    EXPECT_EQ(j["error_lines"], 0) << "every press found its control";
    EXPECT_EQ(j["race"]["level"], level);
    const auto& keys = j["saved_keys"];
    EXPECT_EQ(keys["CLevel2"], level + 1) << "level " << level << " was won";
    EXPECT_EQ(keys[keys::Locke(level)], 1);
    EXPECT_EQ(keys["EndTutorial"], 1);
}

// The car each level is raced in: the rally coupe (car 6) where its pace wins, the pickup
// (car 1) on the narrow fence lap. Both are free.
int car_for(int level) { return level == 4 ? 1 : 6; }

// The garage's carousel steps from car `from` to car `to` (1 and 6 only): two steps apart,
// through car 7.
std::vector<std::string> car_steps(int from, int to) {
    if (from == to) return {};
    const char* arrow = to == 6 ? "Car Left" : "Car Right";
    return {std::string(arrow) + "@9", std::string(arrow) + "@9.3"};
}

// The menu's part of a stage: the garage, where the level's car is picked, and the level
// screen, the level's card and START.
std::vector<std::string> garage_to_race(int level, int car_before) {
    std::vector<std::string> at = {"Garage@7"};
    for (auto& step : car_steps(car_before, car_for(level))) at.push_back(step);
    at.push_back("Select@9.6");
    at.push_back("Level " + std::to_string(level) + "@11.5");
    at.push_back("Start@12");
    return at;
}

// A stage from the menu, and the level panel's PLAY in the race.
nlohmann::json play_stage(int level) {
    const nlohmann::json start = read_json(store_copy(level - 1));
    EXPECT_FALSE(start.is_null()) << "no store left by level " << level - 1;
    const auto dir = test::make_temp_dir("dustdrift-career");
    std::vector<std::string> args = set_args(start);
    std::vector<std::string> at = garage_to_race(level, start.value("Choose_Cars", 1));
    at.push_back("Play@16.5");
    for (const auto& a : presses(at)) args.push_back(a);
    for (const char* a : {"--autodrive", "--seconds", "200"}) args.push_back(a);
    const auto j = test::run_game(dir / "data", dir / "report.json", args);
    fs::remove_all(dir);
    return j;
}

}  // namespace

// A fresh install: the splash and the hand-off into the menu (6.4 s), the garage and the level
// screen as for any level (a fresh level screen selects no card: level 1's is pressed); the
// race scene opens the control tutorial, which is played with the buttons scheme to its end
// and reloads into the first career race, which the driver wins and is paid for. Its end store
// is the one the next stage starts from.
TEST(Career, Stage1FreshInstallPlaysTheTutorialAndWinsLevel1) {
    const auto dir = test::make_temp_dir("dustdrift-career");
    std::vector<std::string> at = garage_to_race(1, 1);
    for (const char* p : {"Choose Buttons@18", "Left@21", "Right@23", "Brake@25", "NOS@27",
                          "Handbrake@29", "Play@38"})
        at.push_back(p);
    std::vector<std::string> args = presses(at);
    for (const char* a : {"--autodrive", "--seconds", "230"}) args.push_back(a);
    const auto j = test::run_game(dir / "data", dir / "report.json", args);
    fs::remove_all(dir);
    EXPECT_EQ(j["error_lines"], 0) << "every press found its control";
    EXPECT_EQ(j["race"]["level"], 1);
    const auto& keys = j["saved_keys"];
    EXPECT_EQ(keys["EndTutorial"], 1);
    EXPECT_EQ(keys["Welcome"], 1);
    EXPECT_EQ(keys["Locke1"], 1);
    EXPECT_EQ(keys["Choose_Cars"], car_for(1)) << "the garage's pick was raced";
    EXPECT_GT(keys["Coins"].get<int>(), 0) << "the finish was paid";
    EXPECT_TRUE(j["autodrive"]["finished"].get<bool>());
    EXPECT_EQ(j["autodrive"]["waypoints_passed"], j["autodrive"]["waypoints"]);
    check_won(1, j);
    check_against_copy(1, keys);
}

// Levels 2 to 15, each from the store the level before it left.
class CareerStage : public ::testing::TestWithParam<int> {};

TEST_P(CareerStage, WinsTheLevelAfterTheGarage) {
    const int level = GetParam();
    const auto j = play_stage(level);
    check_won(level, j);
    const auto& keys = j["saved_keys"];
    EXPECT_EQ(keys["Choose_Cars"], car_for(level)) << "the garage's pick was raced";
    EXPECT_EQ(keys[keys::Locke(level)], 1) << "the level screen unlocked it";
    check_against_copy(level, keys);
}

INSTANTIATE_TEST_SUITE_P(Levels, CareerStage, ::testing::Range(2, 16),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// Between levels 7 and 8, with the coins the career has won: the garage steps from the coupe
// to the dune buggy (car 2, three steps right through cars 7 and 1), buys it for 5000, paints
// it with its free swatch 2, buys and fits rim 2 for 1000 and sets its suspension to level 9
// (the coins left do not pay the 1000 that lets the race apply it), then races it to the
// level screen, which unlocks level 8.
TEST(Career, GarageAfterLevel7BuysPaintsFitsAndTunesTheBuggy) {
    const nlohmann::json start = read_json(store_copy(7));
    ASSERT_FALSE(start.is_null());
    const int coins = start["Coins"].get<int>();
    ASSERT_GE(coins, 6000);
    ASSERT_LT(coins, 7000) << "then the tuning would be paid for";
    const auto dir = test::make_temp_dir("dustdrift-career");
    std::vector<std::string> args = set_args(start);
    for (const auto& a :
         presses({"Garage@7", "Car Right@9", "Car Right@9.3", "Car Right@9.6", "Buy@9.9",
                  "Yes Buy@10.2", "Paint@10.5", "Swatch 2@10.8", "Back Panel@11.1", "Rims@11.4",
                  "Rim Lock 2@12.4", "Buy Rim@12.7", "Back Panel@13", "Tuning@13.3",
                  "Suspension Level 9@13.9", "Race Tuning@14.5"}))
        args.push_back(a);
    for (const char* a : {"--seconds", "18"}) args.push_back(a);
    const auto j = test::run_game(dir / "data", dir / "report.json", args);
    fs::remove_all(dir);
    EXPECT_EQ(j["error_lines"], 0) << "every press found its control";
    // The level screen, or already the race it starts by itself after a won level's Next.
    EXPECT_TRUE(j["scene"] == "LevelSelection" || j["scene"] == "PlayScene") << j["scene"];
    const auto& keys = j["saved_keys"];
    EXPECT_EQ(keys["Coins"], coins - 5000 - 1000);
    EXPECT_EQ(keys["Car2_Check"], 1);
    EXPECT_EQ(keys["Choose_Cars"], 2);
    EXPECT_EQ(keys["Car2_L1"], 2);
    EXPECT_EQ(keys["Car2_Tyre"], 2);
    EXPECT_EQ(keys["Car2_Suspension"], 9);
    EXPECT_FALSE(keys.contains("Car2_Mod")) << "the tuning was not paid for";
    EXPECT_EQ(keys["Locke8"], 1);
    EXPECT_EQ(keys["StartRace"], 8);
    EXPECT_EQ(keys["CLevel2"], 8);
}

// After the last level there is no level 16: the won race's Next goes to the level screen (see
// result_board_test), and a player who comes back through the menu finds every card open there
// (the lock code writes its sixteenth key) and can race any of them again, the first and the
// last alike.
TEST(Career, AfterLevel15EveryLevelCanBeRacedAgainFromTheLevelScreen) {
    const nlohmann::json start = read_json(store_copy(15));
    ASSERT_FALSE(start.is_null());
    ASSERT_EQ(start["CLevel2"], 16) << "the whole career won";
    for (int level : {1, 15}) {
        SCOPED_TRACE(level);
        const auto dir = test::make_temp_dir("dustdrift-career");
        std::vector<std::string> args = set_args(start);
        for (const auto& a : presses({"Garage@7", "Select@9.6",
                                      "Level " + std::to_string(level) + "@11.5", "Start@12"}))
            args.push_back(a);
        for (const char* a : {"--seconds", "16"}) args.push_back(a);
        const auto j = test::run_game(dir / "data", dir / "report.json", args);
        fs::remove_all(dir);
        EXPECT_EQ(j["error_lines"], 0) << "every press found its control";
        EXPECT_EQ(j["scene"], "PlayScene");
        EXPECT_EQ(j["race"]["level"], level);
        const auto& keys = j["saved_keys"];
        for (int n = 1; n <= 16; ++n) EXPECT_EQ(keys[keys::Locke(n)], 1) << n;
        EXPECT_EQ(keys["StartRace"], level);
    }
}

// The stores the stages left, against the rules of the career keys: the progress pointer one
// past the level won, every level up to it unlocked and the record never holding anything but
// 1, the flow flags 0 or 1, the car one of the seven and no coins below 0.
TEST(Career, TheStoresLeftByEachWonLevelKeepTheCareerKeysRules) {
    for (int level = 1; level <= 15; ++level) {
        SCOPED_TRACE(level);
        const nlohmann::json keys = read_json(store_copy(level));
        ASSERT_FALSE(keys.is_null());
        EXPECT_EQ(keys["CLevel2"], level + 1);
        if (level > 1) {
            EXPECT_EQ(keys["StartRace"], level) << "the level screen selected what was raced";
            for (int n = 1; n <= level; ++n) EXPECT_EQ(keys[keys::Locke(n)], 1) << n;
        }
        EXPECT_FALSE(keys.contains(keys::Locke(level + 1))) << "unlocked by the next opening";
        for (const auto& [key, value] : keys.items()) {
            if (key.rfind("Locke", 0) == 0) {
                EXPECT_EQ(value, 1) << key;
            }
            for (const char* flag : {"Levels", "Play_Level", "next_level", "Main", "EndTutorial",
                                     "Welcome", "Restart1"}) {
                if (key == flag) {
                    EXPECT_TRUE(value == 0 || value == 1) << key;
                }
            }
        }
        EXPECT_EQ(keys.value("Restart1", 0), 0);
        EXPECT_EQ(keys["EndTutorial"], 1);
        EXPECT_EQ(keys["Welcome"], 1);
        const int car = keys.value("Choose_Cars", 1);
        EXPECT_TRUE(car >= 1 && car <= 7);
        EXPECT_GE(keys["Coins"].get<int>(), 0);
    }
}
