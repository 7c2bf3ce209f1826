// Inputs a careless or hostile user gives the executable: each ends in a clear error line and
// its exit status, never an abort, and a run refused before it starts leaves saved progress as
// it was.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/register_content.h"
#include "engine/app/app.h"
#include "engine/prefs/prefs_store.h"
#include "tests/support/harness.h"

namespace {

int run(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"dustdrift"};
    for (const auto& a : args) argv.push_back(a.c_str());
    engine::AppSetup setup;
    setup.register_content = content::register_content;
    setup.first_scene = content::first_scene();
    return engine::run_app(static_cast<int>(argv.size()), argv.data(), setup);
}

// Runs with stderr captured; the text it wrote.
int run_capturing(const std::vector<std::string>& args, std::string& err) {
    testing::internal::CaptureStderr();
    const int status = run(args);
    err = testing::internal::GetCapturedStderr();
    return status;
}

std::map<std::string, engine::PrefValue> saved_keys(const std::filesystem::path& data_dir) {
    return engine::PrefsStore(data_dir / "progress.db").all();
}

class BadInput : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = test::make_temp_dir("dustdrift-bad-input");
        engine::PrefsStore(dir_ / "progress.db").set_int("Coins", 250);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
};

TEST_F(BadInput, EachEndsInAnErrorLineAndItsExitStatus) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* error;     // a fragment of the error line
        bool store_unchanged;  // refused before the run, so the --set below is not written
    };
    const std::string shot = (dir_ / "shot.png").string();
    const std::vector<Case> cases = {
        {{"--seconds", "inf"}, 2, "--seconds takes a plain number", true},
        {{"--seconds", "nan"}, 2, "--seconds takes a plain number", true},
        {{"--seconds", "0x10"}, 2, "--seconds takes a plain number", true},
        {{"--set", "a=99999999999"}, 2, "out of range", true},
        {{"--scene", "Nowhere"}, 2, "no scene \"Nowhere\"", true},
        {{"--size", "99999x99999", "--screenshot", shot}, 2, "--size takes", true},
        {{"--size", "10x99999", "--screenshot", shot}, 2, "--size takes", true},
        {{"--report", "/dev/full"}, 1, "cannot write the report /dev/full", false},
        {{"--size", "64x40", "--screenshot", "/dev/full"}, 1, "cannot write /dev/full", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::vector<std::string> args = {"--headless", "--frames",    "5",
                                         "--data-dir", dir_.string(), "--log-level",
                                         "warning",    "--set",       "Coins=5"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string err;
        EXPECT_EQ(run_capturing(args, err), c.status);
        EXPECT_NE(err.find(c.error), std::string::npos) << err;
        EXPECT_FALSE(std::filesystem::exists(shot));
        if (c.store_unchanged) {
            EXPECT_EQ(saved_keys(dir_), (std::map<std::string, engine::PrefValue>{{"Coins", 250}}));
        }
        engine::PrefsStore(dir_ / "progress.db").set_int("Coins", 250);
    }
}

// A store that cannot be written makes a headless run fail instead of passing on memory only.
TEST_F(BadInput, ProgressThatCannotBeSavedFailsAHeadlessRun) {
    const auto broken = dir_ / "broken";
    std::filesystem::create_directories(broken / "progress.db");  // a folder, not a file
    std::string err;
    EXPECT_EQ(run_capturing({"--headless", "--frames", "5", "--data-dir", broken.string(),
                             "--log-level", "warning", "--set", "Coins=5"},
                            err),
              1);
    EXPECT_NE(err.find("were not saved"), std::string::npos) << err;
}

// Saved text is the player's bytes: a key or value that is not UTF-8 is written into the report
// with replacement characters, and the report stays readable from then on.
TEST_F(BadInput, ReportWithTextThatIsNotUtf8IsWrittenSafely) {
    {
        engine::PrefsStore store(dir_ / "progress.db");
        store.set_string("Name\xff", "Dana\xc3(");
    }
    const auto report = dir_ / "report.json";
    std::ofstream(report) << "an earlier report";
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(run({"--headless", "--frames", "5", "--data-dir", dir_.string(), "--report",
                       report.string(), "--log-level", "warning"}),
                  0);
        std::ifstream in(report);
        const auto j = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(j.is_discarded());
        EXPECT_EQ(j["saved_keys"]["Name\xEF\xBF\xBD"], "Dana\xEF\xBF\xBD(");
        EXPECT_EQ(j["saved_keys"]["Coins"], 250);
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
            << "a temporary file was left: " << entry.path();
}

}  // namespace
