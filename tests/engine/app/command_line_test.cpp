/*
 * Checks how command line arguments become AppOptions and how the text of a saved value decides
 * its type. The first test hands single texts to engine::parse_pref_value. The second goes through
 * parse with whole argument lists: good ones, whose resulting fields are compared, then a table of
 * bad ones that must each be refused with a message.
 */
#include "engine/app/command_line.h"

#include <gtest/gtest.h>

using engine::AppOptions;
using engine::PrefValue;

namespace {

// Puts a program name in front, as a real argv has one, so the cases list only the options. The
// vector is taken by value, which keeps that insertion away from the caller's list.
bool parse(std::vector<const char*> args, AppOptions& out, std::string& error) {
    args.insert(args.begin(), "dustdrift");
    return engine::parse_command_line(static_cast<int>(args.size()), args.data(), out, error);
}

}  // namespace

TEST(CommandLine, SavedKeyValuesAreTypedByTheirForm) {
    struct Case {
        const char* text;
        std::optional<PrefValue> value;  // nothing: refused
    };
    // Quotes force text, so "7" in quotes stays a string while a bare 7 is an int. The lowest int
    // is written as -2147483647 - 1 because the literal 2147483648 does not fit an int and would
    // give the expected value a wider type. 1e39 is refused since a float ends near 3.4e38.
    const Case cases[] = {
        {"7", 7},
        {"-3", -3},
        {"7.5", 7.5f},
        {".5", 0.5f},
        {"1e3", 1000.f},
        {"\"text\"", std::string("text")},
        {"\"7\"", std::string("7")},
        {"plain", std::string("plain")},
        {"\"\"", std::string()},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        // A number out of its type's range is an error, never a silent change of type.
        {"99999999999", std::nullopt},
        {"-2147483649", std::nullopt},
        {"1e39", std::nullopt},
        {"\"99999999999\"", std::string("99999999999")},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::parse_pref_value(c.text), c.value) << c.text;
}

TEST(CommandLine, OptionsAndErrors) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--scene", "TestCourse", "--frames", "30", "--set", "Coins=7",
                       "--set", "Name=\"Bo=b\"", "--size", "640x400", "--autodrive", "--level", "3",
                       "--log-level", "warning"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "TestCourse");
    EXPECT_EQ(o.frames, 30);
    ASSERT_EQ(o.sets.size(), 2u);
    EXPECT_EQ(o.sets[1].first, "Name");
    // The pair is split at the first equals sign, so the one inside the quotes stays in the value,
    // and the quotes themselves are dropped.
    EXPECT_EQ(o.sets[1].second, PrefValue(std::string("Bo=b")));
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.game.count("autodrive"), 1u);
    // Options of the game land in a map as text, so the level is "3" and not a number.
    EXPECT_EQ(o.game.at("level"), "3");
    EXPECT_EQ(o.log_level, engine::LogLevel::Warning);

    AppOptions presses;
    ASSERT_TRUE(parse({"--press", "Main Menu@2.5", "--press", "a@b@1"}, presses, error)) << error;
    // The time follows the last @, so "a@b@1" presses "a@b" at second 1.
    EXPECT_EQ(presses.presses,
              (std::vector<std::pair<std::string, double>>{{"Main Menu", 2.5}, {"a@b", 1}}));

    AppOptions decimal;
    ASSERT_TRUE(parse({"--seconds", "2.5", "--size", "16384x10"}, decimal, error)) << error;
    EXPECT_EQ(decimal.seconds, 2.5);
    // 16384 is the widest size accepted; 16385 stands among the refused ones below.
    EXPECT_EQ(decimal.width, 16384);

    const std::string too_many_digits(400, '9');  // strtod reads it as inf
    const std::vector<std::vector<const char*>> bad = {
        {"--frames"},
        {"--frames", "-1"},
        {"--frames", "x"},
        {"--set", "novalue"},
        {"--set", "=7"},
        {"--size", "big"},
        {"--log-level", "loud"},
        {"--bogus"},
        {"--seconds", "soon"},
        {"--press", "Pause"},
        {"--press", "@2"},
        {"--press", "Pause@"},
        {"--press", "Pause@-1"},
        // Only plain finite decimals count as seconds, for --seconds and --press alike.
        {"--seconds", "inf"},
        {"--seconds", "nan"},
        {"--seconds", "0x10"},
        {"--seconds", "1e3"},
        {"--seconds", "-1"},
        {"--seconds", too_many_digits.c_str()},
        {"--press", "Pause@inf"},
        {"--press", "Pause@0x10"},
        {"--set", "a=99999999999"},
        {"--size", "99999x99999"},
        {"--size", "10x99999"},
        {"--size", "16385x10"},
    };
    for (const auto& args : bad) {
        AppOptions ignored;
        // Emptied before each case, so a message left by the previous one cannot satisfy the
        // check.
        error.clear();
        EXPECT_FALSE(parse(args, ignored, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}
