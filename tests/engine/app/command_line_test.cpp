#include <gtest/gtest.h>

#include "engine/app/command_line.h"

using engine::AppOptions;
using engine::PrefValue;

namespace {

bool parse(std::vector<const char*> args, AppOptions& out, std::string& error) {
    args.insert(args.begin(), "dustdrift");
    return engine::parse_command_line(static_cast<int>(args.size()), args.data(), out, error);
}

}  // namespace

TEST(CommandLine, SavedKeyValuesAreTypedByTheirForm) {
    struct Case {
        const char* text;
        PrefValue value;
    };
    const Case cases[] = {
        {"7", 7},          {"-3", -3},        {"7.5", 7.5f},   {".5", 0.5f},
        {"1e3", 1000.f},   {"\"text\"", std::string("text")}, {"\"7\"", std::string("7")},
        {"plain", std::string("plain")},      {"99999999999", 99999999999.f},
        {"\"\"", std::string()},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::parse_pref_value(c.text), c.value) << c.text;
}

TEST(CommandLine, OptionsAndErrors) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--scene", "TestCourse", "--frames", "30", "--set",
                       "Coins=7", "--set", "Name=\"Bo=b\"", "--size", "640x400", "--autodrive",
                       "--level", "3", "--log-level", "warning"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "TestCourse");
    EXPECT_EQ(o.frames, 30);
    ASSERT_EQ(o.sets.size(), 2u);
    EXPECT_EQ(o.sets[1].first, "Name");
    EXPECT_EQ(o.sets[1].second, PrefValue(std::string("Bo=b")));
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.game.count("autodrive"), 1u);
    EXPECT_EQ(o.game.at("level"), "3");
    EXPECT_EQ(o.log_level, engine::LogLevel::Warning);

    AppOptions presses;
    ASSERT_TRUE(parse({"--press", "Main Menu@2.5", "--press", "a@b@1"}, presses, error)) << error;
    EXPECT_EQ(presses.presses, (std::vector<std::pair<std::string, double>>{{"Main Menu", 2.5},
                                                                            {"a@b", 1}}));

    const std::vector<std::vector<const char*>> bad = {
        {"--frames"},         {"--frames", "-1"},  {"--frames", "x"}, {"--set", "novalue"},
        {"--set", "=7"},      {"--size", "big"},   {"--log-level", "loud"},
        {"--bogus"},          {"--seconds", "soon"},  {"--press", "Pause"},
        {"--press", "@2"},    {"--press", "Pause@"}, {"--press", "Pause@-1"},
    };
    for (const auto& args : bad) {
        AppOptions ignored;
        error.clear();
        EXPECT_FALSE(parse(args, ignored, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}
