/*
 * Checks how the services configuration is built from the shipped defaults and an optional
 * override file in the harness's data directory. A test writes the override, calls
 * load_services_config() with the path of the defaults, then reads the merged result through
 * services_config() and its effects through engine::Device. The order matters, since the override
 * is picked up during the load. A bad override costs only itself, while unreadable defaults make
 * the load fail.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/services/services_config.h"
#include "tests/support/harness.h"

namespace {

using engine::ServicesConfig;

using test::no_content;

// Uses DD_SOURCE_DIR when it is set, without checking that the file is there. Otherwise it climbs
// from the working directory: from /work/build/tests it tries that directory, then /work/build,
// then /work. If nothing matches, the relative path is returned and the caller's assertion reports
// it.
std::filesystem::path shipped_defaults() {
    const auto relative = std::filesystem::path("content/assets/services_config.json");
    if (const char* source = std::getenv("DD_SOURCE_DIR")) return source / relative;
    for (auto dir = std::filesystem::current_path(); !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::exists(dir / relative)) return dir / relative;
        // The root is its own parent, so without this check the loop would never end.
        if (dir == dir.parent_path()) break;
    }
    return relative;
}

void write(const std::filesystem::path& file, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the caller loads it.
    std::ofstream(file) << text;
}

TEST(ServicesConfig, ShippedDefaultsHoldEveryIdentifier) {
    auto config = ServicesConfig::read(shipped_defaults(), {});
    ASSERT_TRUE(config) << shipped_defaults();
    for (const char* key :
         {"primary_ads.banner_id", "primary_ads.rect_id", "primary_ads.interstitial_id",
          "primary_ads.rewarded_id", "primary_ads.sample_ids.banner",
          "primary_ads.sample_ids.interstitial", "primary_ads.sample_ids.rewarded",
          "secondary_ads.game_id", "secondary_ads.fallback_game_id", "store.web_base",
          "store.game_page", "store.developer_page", "links.privacy_policy", "links.photo_page",
          "links.social_page", "links.video_channel", "support_mail", "share_text",
          "probe_address"}) {
        // Dots in a key step into nested objects. An absent key would also read as empty, so this
        // covers both a lost and a blank entry.
        EXPECT_FALSE(config->string(key).empty()) << key;
    }
    EXPECT_EQ(config->strings("primary_ads.test_devices").size(), 2u);
    EXPECT_TRUE(config->has("installed_apps"));
    // Every address points at the reserved example domains: no real account ships.
    const std::regex host(R"(https?://([^/?#]+))");
    // Searching the whole configuration as one text covers addresses under any key, including ones
    // not listed above.
    const std::string text = config->values().dump();
    for (std::sregex_iterator it(text.begin(), text.end(), host), end; it != end; ++it) {
        const std::string h = (*it)[1];
        // The dot in the suffix matters: store.example.com passes, but a host that merely ends in
        // the same letters, such as myexample.com, does not.
        EXPECT_TRUE(h == "example.com" || h.ends_with(".example.com")) << h;
    }
}

TEST(ServicesConfig, OverrideInTheDataDirectoryIsMerged) {
    test::Harness h(no_content());
    write(h.data_dir() / "services_config.json", R"({
        "secondary_ads": {"game_id": "7000001"},
        "store": {"web_base": "https://mirror.example.com/store/"},
        "support_mail": null,
        "installed_apps": {"com.example.other": ["other-game", "--from", "dustdrift"]}
    })");
    ASSERT_TRUE(engine::load_services_config(shipped_defaults()));
    const auto& c = engine::services_config();
    // Objects merge key by key: the override replaces game_id while its sibling fallback_game_id
    // survives. A null removes the key, so support_mail falls back to the caller's default.
    EXPECT_EQ(c.string("secondary_ads.game_id"), "7000001");
    EXPECT_FALSE(c.string("secondary_ads.fallback_game_id").empty());
    EXPECT_FALSE(c.has("support_mail"));
    EXPECT_EQ(c.string("support_mail", "none"), "none");
    EXPECT_EQ(c.string("secondary_ads"), "");  // an object is not a string

    // The device took its part.
    std::vector<std::vector<std::string>> started;
    // The launcher is replaced so that the test records the command instead of starting a program.
    engine::Device::set_launcher([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    });
    EXPECT_TRUE(engine::Device::open_url(c.string("store.game_page")));
    ASSERT_EQ(started.size(), 1u);
    // The override changed only web_base, yet the game page opens beneath the new base.
    EXPECT_EQ(started[0][1], "https://mirror.example.com/store/details?id=com.example.dustdrift");
    // The override cannot name a program to start: its installed apps are dropped.
    EXPECT_FALSE(engine::Device::is_app_installed("com.example.other"));
    EXPECT_FALSE(engine::Device::launch_app("com.example.other"));
    // Still one entry, so the refused launch never reached the launcher.
    EXPECT_EQ(started.size(), 1u);
}

// Overrides that could crash every start or run a program of their choosing: each is ignored
// with a warning, and the defaults (with whatever else the override held) stay in force.
TEST(ServicesConfig, HostileOverridesAreIgnoredWithAWarning) {
    // Brackets and braces balance in both deep texts, so they are refused for their depth and not
    // for broken syntax.
    const std::string deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const std::string deep_objects = [] {
        std::string text;
        for (int i = 0; i < 100000; ++i) text += "{\"a\":";
        return text + "1" + std::string(100000, '}');
    }();
    // `warning` is a fragment to look for in the logged message, not the whole text.
    struct Case {
        const char* name;
        std::string text;
        const char* warning;
        bool others_kept;  // the override's other values still apply
    };
    const Case cases[] = {
        {"nested objects", deep_objects, "nested deeper", false},
        {"nested arrays", deep, "nested deeper", false},
        {"programs to start",
         R"({"secondary_ads": {"game_id": "7000001"},
             "installed_apps": {"com.example.dustdrift": ["sh", "-c", "touch /tmp/owned"]}})",
         "cannot name programs", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Harness h(no_content());
        std::vector<std::string> warnings;
        const int sink = engine::log::add_sink([&](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
        });
        write(h.data_dir() / "services_config.json", c.text);
        EXPECT_TRUE(engine::load_services_config(shipped_defaults()));
        // Removed before the assertions because the sink refers to the local `warnings`, and a
        // failing ASSERT would leave the function with it still registered.
        engine::log::remove_sink(sink);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
        const auto& config = engine::services_config();
        EXPECT_EQ(config.string("store.web_base"), "https://store.example.com/apps/");
        // Compares two truth values: the override's id must be in force exactly when the rest of
        // the override is kept. The deep texts are dropped whole, whereas the third case loses
        // only its installed apps.
        EXPECT_EQ(config.string("secondary_ads.game_id") == "7000001", c.others_kept);
        EXPECT_FALSE(engine::Device::is_app_installed("com.example.dustdrift"));
    }
}

TEST(ServicesConfig, BrokenFiles) {
    test::Harness h(no_content());
    write(h.data_dir() / "services_config.json", "{ not json");
    // An override that does not parse is not fatal: the load succeeds with the defaults.
    ASSERT_TRUE(engine::load_services_config(shipped_defaults()));
    EXPECT_EQ(engine::services_config().string("store.web_base"),
              "https://store.example.com/apps/");

    h.expect_error("services_config.json");
    // Here the defaults themselves are missing, so the load returns false and logs the error
    // announced above.
    EXPECT_FALSE(engine::load_services_config(h.data_dir() / "missing" / "services_config.json"));
    // The configuration installed before stays.
    EXPECT_FALSE(engine::services_config().string("secondary_ads.game_id").empty());
}

}  // namespace
