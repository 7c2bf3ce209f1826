#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>

#include "engine/device/device.h"
#include "engine/services/services_config.h"
#include "tests/support/harness.h"

namespace {

using engine::ServicesConfig;

using test::no_content;

std::filesystem::path shipped_defaults() {
    const auto relative = std::filesystem::path("content/assets/services_config.json");
    if (const char* source = std::getenv("DD_SOURCE_DIR")) return source / relative;
    for (auto dir = std::filesystem::current_path(); !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::exists(dir / relative)) return dir / relative;
        if (dir == dir.parent_path()) break;
    }
    return relative;
}

void write(const std::filesystem::path& file, const std::string& text) {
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
        EXPECT_FALSE(config->string(key).empty()) << key;
    }
    EXPECT_EQ(config->strings("primary_ads.test_devices").size(), 2u);
    EXPECT_TRUE(config->has("installed_apps"));
    // Every address points at the reserved example domains: no real account ships.
    const std::regex host(R"(https?://([^/?#]+))");
    const std::string text = config->values().dump();
    for (std::sregex_iterator it(text.begin(), text.end(), host), end; it != end; ++it) {
        const std::string h = (*it)[1];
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
    EXPECT_EQ(c.string("secondary_ads.game_id"), "7000001");
    EXPECT_FALSE(c.string("secondary_ads.fallback_game_id").empty());
    EXPECT_FALSE(c.has("support_mail"));
    EXPECT_EQ(c.string("support_mail", "none"), "none");
    EXPECT_EQ(c.string("secondary_ads"), "");  // an object is not a string

    // The device took its part.
    std::vector<std::vector<std::string>> started;
    engine::Device::set_launcher([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    });
    EXPECT_TRUE(engine::Device::open_url(c.string("store.game_page")));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0][1], "https://mirror.example.com/store/details?id=com.example.dustdrift");
    EXPECT_TRUE(engine::Device::launch_app("com.example.other"));
    EXPECT_EQ(started[1], (std::vector<std::string>{"other-game", "--from", "dustdrift"}));
}

TEST(ServicesConfig, BrokenFiles) {
    test::Harness h(no_content());
    write(h.data_dir() / "services_config.json", "{ not json");
    ASSERT_TRUE(engine::load_services_config(shipped_defaults()));
    EXPECT_EQ(engine::services_config().string("store.web_base"),
              "https://store.example.com/apps/");

    h.expect_error("services_config.json");
    EXPECT_FALSE(engine::load_services_config(h.data_dir() / "missing" / "services_config.json"));
    // The configuration installed before stays.
    EXPECT_FALSE(engine::services_config().string("secondary_ads.game_id").empty());
}

}  // namespace
