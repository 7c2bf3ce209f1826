/*
 * Checks the device layer: language, network reachability, opening links, launching programs and
 * small services such as sharing and quitting. Most tests replace the environment, launcher or
 * platform hooks with their own and then read back what was returned, started or recorded in the
 * action log. A link goes through a scheme check, is mapped to a web address if it is a store
 * link, and reaches the launcher as an argument list. One test starts a real program to check that
 * last step.
 */
#include "engine/device/device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/application.h"
#include "tests/support/harness.h"

namespace {

using engine::Device;
using engine::DeviceAction;
using engine::Reachability;
using engine::SystemLanguage;

using test::no_content;

// Sets the locale variables for one test and puts the old ones back.
class LocaleEnv {
public:
    // Clears the variables as well as saving them, so the locale of the machine running the tests
    // cannot affect a result.
    LocaleEnv() {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            // Copied into a string before unsetenv, since the pointer from getenv may not stay
            // valid after the environment changes. An unset variable is kept as nullopt, distinct
            // from one set to an empty text.
            saved_.emplace_back(v ? std::optional<std::string>(v) : std::nullopt);
            ::unsetenv(name);
        }
    }
    ~LocaleEnv() {
        // Entries were saved in the order of kNames, so the same index finds the name for each
        // value.
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i])
                ::setenv(kNames[i], saved_[i]->c_str(), 1);
            else
                ::unsetenv(kNames[i]);
        }
    }
    void set(const char* name, const char* value) { ::setenv(name, value, 1); }

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

TEST(DeviceLanguage, ReadsTheLocaleEnvironmentInItsOrder) {
    test::Harness h(no_content());
    struct Case {
        const char* lc_all;
        const char* lc_messages;
        const char* lang;
        SystemLanguage expected;
        const char* code;
    };
    // LC_ALL goes before LC_MESSAGES, and that before LANG, as the first three rows show by adding
    // one variable at a time. Region, encoding and modifier are cut off: "de_DE@euro" gives "de".
    // The C locale and a missing locale both count as English, while a language outside the enum
    // is Unknown but keeps its code.
    const Case cases[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", SystemLanguage::Russian, "ru"},
        {nullptr, "id_ID.UTF-8", "ru_RU.UTF-8", SystemLanguage::Indonesian, "id"},
        {"pt_BR.UTF-8", "id_ID.UTF-8", "ru_RU.UTF-8", SystemLanguage::Portuguese, "pt"},
        // An empty variable counts as unset.
        {"", nullptr, "tr_TR", SystemLanguage::Turkish, "tr"},
        {nullptr, nullptr, "de_DE@euro", SystemLanguage::German, "de"},
        {nullptr, nullptr, "C.UTF-8", SystemLanguage::English, "en"},
        {nullptr, nullptr, nullptr, SystemLanguage::English, "en"},
        {nullptr, nullptr, "eo_XX.UTF-8", SystemLanguage::Unknown, "eo"},
    };
    for (const Case& c : cases) {
        // Made anew for each row, so variables set by one case are gone before the next.
        LocaleEnv env;
        if (c.lc_all) env.set("LC_ALL", c.lc_all);
        if (c.lc_messages) env.set("LC_MESSAGES", c.lc_messages);
        if (c.lang) env.set("LANG", c.lang);
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Device::system_language(), c.expected);
        EXPECT_EQ(Device::language_code(), c.code);
    }
}

TEST(DeviceLanguage, CommandLineOptionWins) {
    test::Harness h(no_content());
    LocaleEnv env;
    env.set("LANG", "ru_RU.UTF-8");
    // The option may be a bare code, a code with a region or an English language name. LANG stays
    // Russian throughout, so a result of Russian would mean the option was ignored.
    for (auto [option, expected, code] : {std::tuple{"fr", SystemLanguage::French, "fr"},
                                          {"vi-VN", SystemLanguage::Vietnamese, "vi"},
                                          {"Spanish", SystemLanguage::Spanish, "es"},
                                          {"de", SystemLanguage::German, "de"}}) {
        // Changed while the engine runs and visible at the next query, so the language is not
        // fixed at start-up.
        h.engine().settings().options["language"] = option;
        EXPECT_EQ(Device::system_language(), expected) << option;
        EXPECT_EQ(Device::language_code(), code) << option;
    }
}

TEST(DeviceReachability, ClassifiesInterfaces) {
    using engine::InterfaceAddress;
    // Names the order of the four flags, which the rows below pass as bare booleans.
    auto iface = [](const char* name, bool up, bool running, bool loopback, bool link_local) {
        return InterfaceAddress{name, up, running, loopback, link_local};
    };
    struct Case {
        std::vector<InterfaceAddress> addresses;
        Reachability expected;
    };
    // An interface counts only if it is up and running and is neither loopback nor link-local; the
    // first five rows each fail for want of such an interface. Names such as wwan0 and ppp0 mean
    // carrier data. With wwan0 and wlp2s0 both usable, the local network wins although it is
    // listed second.
    const Case cases[] = {
        {{}, Reachability::NotReachable},
        {{iface("lo", true, true, true, false)}, Reachability::NotReachable},
        {{iface("eth0", true, false, false, false)}, Reachability::NotReachable},
        {{iface("eth0", false, true, false, false)}, Reachability::NotReachable},
        {{iface("wlan0", true, true, false, true)}, Reachability::NotReachable},
        {{iface("eth0", true, true, false, false)}, Reachability::ViaLocalAreaNetwork},
        {{iface("wwan0", true, true, false, false)}, Reachability::ViaCarrierData},
        {{iface("wwan0", true, true, false, false), iface("wlp2s0", true, true, false, false)},
         Reachability::ViaLocalAreaNetwork},
        {{iface("ppp0", true, true, false, false), iface("lo", true, true, true, false)},
         Reachability::ViaCarrierData},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::classify_interfaces(c.addresses), c.expected);
}

TEST(DeviceReachability, OfflineOptionOverridesEverything) {
    test::Harness h(no_content());
    Device::set_reachability(Reachability::ViaLocalAreaNetwork);
    EXPECT_EQ(Device::reachability(), Reachability::ViaLocalAreaNetwork);
    Device::set_reachability(Reachability::ViaCarrierData);
    EXPECT_EQ(Device::reachability(), Reachability::ViaCarrierData);
    // The presence of the option decides, even though carrier data was set just above.
    h.engine().settings().options["offline"] = "";
    EXPECT_EQ(Device::reachability(), Reachability::NotReachable);
}

// Replaces the launcher with one that only records each argument list and reports success, so no
// browser opens. Tests clear started between steps when they need to count the launches of one
// call.
class DeviceLinks : public ::testing::Test {
protected:
    void SetUp() override {
        Device::set_launcher([this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return true;
        });
        Device::set_store_web_base("https://store.example.test/apps/");
    }
    test::Harness h{no_content()};
    std::vector<std::vector<std::string>> started;
};

TEST_F(DeviceLinks, OpensWebAndMailAddressesAsOneArgument) {
    // The two texts carry similar shell characters, but this one has plain spaces and the next
    // writes its space as %20. That difference is what decides between refusal and acceptance.
    const std::string hostile = "https://example.test/a;rm -rf ~|`id`$(touch x)&b='c'";
    const std::string escaped = "https://example.test/q?a=$(touch%20x);b=`id`|c&d='e'";
    for (const std::string& url :
         {std::string("https://example.test/privacy"), std::string("http://example.test/"),
          std::string("HTTPS://example.test/x"),
          std::string("mailto:help@example.test?subject=Dust%20Drift&body="), escaped}) {
        started.clear();
        EXPECT_TRUE(Device::open_url(url)) << url;
        ASSERT_EQ(started.size(), 1u);
        // The address is one element of the list, byte for byte as given, including the upper-case
        // scheme: no shell takes part that could split or expand it.
        EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", url}));
    }
    // The same text with spaces is refused outright: a URL never holds one.
    started.clear();
    EXPECT_FALSE(Device::open_url(hostile));
    EXPECT_TRUE(started.empty());
}

TEST_F(DeviceLinks, RefusesOtherSchemes) {
    // Besides foreign schemes the list has malformed cases: "https:relative" lacks the two
    // slashes, one address contains a line break, one has no scheme, and "-v" would look like an
    // option to the opener.
    for (const char* url :
         {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.test/", "tel:+100", "-v", "",
          "data:text/html,hi", "https:relative", "https://example.test/a\nb", "smb://host/share",
          "//example.test/no-scheme"}) {
        EXPECT_FALSE(Device::open_url(url)) << url;
    }
    EXPECT_TRUE(started.empty());
    // A refusal leaves its own entry in the action log, so it can be told apart from a launch that
    // was never asked for.
    EXPECT_EQ(Device::actions().back().kind, "refused_url");
}

TEST_F(DeviceLinks, StoreLinksAreRecordedAndMappedToTheWebAddress) {
    EXPECT_TRUE(Device::open_url("market://details?id=com.example.racer&referrer=utm_source%3Dx"));
    EXPECT_TRUE(Device::open_url("appmarket://details?id=com.example.other"));
    ASSERT_EQ(started.size(), 2u);
    // Whatever follows the store scheme's "://" is appended to the web base, with the query kept
    // as it was.
    EXPECT_EQ(
        started[0][1],
        "https://store.example.test/apps/details?id=com.example.racer&referrer=utm_source%3Dx");
    EXPECT_EQ(started[1][1], "https://store.example.test/apps/details?id=com.example.other");
    const auto& actions = Device::actions();
    // Each link leaves two entries: first store_link with the address as given, then open_url for
    // the mapped one. Two links make four.
    ASSERT_EQ(actions.size(), 4u);
    EXPECT_EQ(actions[0],
              (DeviceAction{"store_link",
                            "market://details?id=com.example.racer&referrer=utm_source%3Dx"}));
    EXPECT_EQ(actions[1].kind, "open_url");

    // With no web address configured a store link is recorded but opens nothing.
    Device::set_store_web_base("");
    started.clear();
    EXPECT_FALSE(Device::open_url("market://details?id=com.example.racer"));
    EXPECT_TRUE(started.empty());
}

// The web base comes from configuration, so the address it makes is checked again: it too must
// be http, https or mailto, and nothing the opener could read as an option.
TEST_F(DeviceLinks, AMappedStoreAddressIsCheckedAgain) {
    for (const char* base : {"file:///usr/bin/", "-oProxyCommand=", "--help",
                             "javascript:", "ftp://store.example.test/",
                             "https://store.example.test/a b/", "store.example.test/"}) {
        // The store link is the same and well formed in each round, so the refusal can come only
        // from the base: a wrong or missing scheme, a leading dash or a space.
        Device::set_store_web_base(base);
        EXPECT_FALSE(Device::open_url("market://details?id=com.example.racer")) << base;
        EXPECT_EQ(Device::actions().back().kind, "refused_url") << base;
    }
    EXPECT_TRUE(started.empty());
}

// The real launcher: the program gets the address byte for byte as one argument. The program
// here is a shell that only writes its first argument to a file; the shell never reads the
// address as code, so the command substitution inside it creates nothing.
TEST(DeviceSpawn, PassesTheAddressUnchangedToTheProgram) {
    test::Harness h(no_content());
    const auto out = h.data_dir() / "argument.txt";
    const auto marker = h.data_dir() / "marker";
    // Needed because a headless run does not start programs by default.
    Device::set_launcher(Device::spawning_launcher());
    // With "sh -c", the first argument after the script becomes $0 and the next $1. The output
    // path is therefore $0, and the address, which the device layer appends last, is $1.
    Device::set_opener_command({"/bin/sh", "-c", "printf '%s' \"$1\" > \"$0\"", out.string()});
    const std::string url = "https://example.test/?q=$(touch%20" + marker.string() + ")&x=`id`";
    ASSERT_TRUE(Device::open_url(url));
    EXPECT_EQ(Device::running_children(), 1u);
    // Runs frames until the child has ended. The limit turns a program that never ends into a
    // failed assertion below instead of an endless loop.
    for (int i = 0; i < 20'000'000 && Device::running_children() > 0; ++i) h.frames(1);
    ASSERT_EQ(Device::running_children(), 0u);
    std::ifstream in(out);
    std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, url);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(DeviceSpawn, HeadlessRunsStartNothingByDefault) {
    test::Harness h(no_content());
    // No launcher is set here, so the default one is under test. The call still succeeds and is
    // recorded, but no child appears.
    Device::set_opener_command({"/bin/false"});
    EXPECT_TRUE(Device::open_url("https://example.test/"));
    EXPECT_EQ(Device::running_children(), 0u);
    EXPECT_EQ(Device::actions().back(), (DeviceAction{"open_url", "https://example.test/"}));
}

TEST(DeviceServices, ShareVibrateAppsNameAndQuit) {
    test::Harness h(no_content());
    std::vector<std::vector<std::string>> started;
    Device::set_launcher([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    });

    // No clipboard offered: a log line only. With one: the text lands there.
    EXPECT_TRUE(Device::share_text("Race with me"));
    std::string clipboard;
    std::vector<int> rumbles;
    // The hooks are given by position: vibration first, then the clipboard. Each returns true to
    // report that it handled the request.
    Device::set_platform_hooks({[&](float, int ms) {
                                    rumbles.push_back(ms);
                                    return true;
                                },
                                [&](const std::string& text) {
                                    clipboard = text;
                                    return true;
                                }});
    EXPECT_TRUE(Device::share_text("Drift with me"));
    EXPECT_EQ(clipboard, "Drift with me");
    Device::vibrate();
    EXPECT_EQ(rumbles.size(), 1u);

    EXPECT_FALSE(Device::is_app_installed("com.example.other"));
    EXPECT_FALSE(Device::launch_app("com.example.other"));
    // Maps an application's id to the command that starts it; before this entry exists, the same
    // id is neither installed nor launchable.
    Device::set_installed_apps({{"com.example.other", {"other-game", "--start"}}});
    EXPECT_TRUE(Device::is_app_installed("com.example.other"));
    EXPECT_TRUE(Device::launch_app("com.example.other"));
    // Holds the application's command alone, which also shows that sharing and vibrating started
    // no program.
    EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"other-game", "--start"}}));

    EXPECT_FALSE(Device::device_name().empty());
    Device::set_device_name("test-phone");
    EXPECT_EQ(Device::device_name(), "test-phone");
    Device::set_device_name("");
    EXPECT_NE(Device::device_name(), "test-phone");

    // Only requests the end of the application: the call returns, so the test can go on to read
    // the flag and the log.
    Device::quit();
    EXPECT_TRUE(engine::Application::quit_requested());
    const auto& a = Device::actions();
    // The first share is logged even though no clipboard was offered at that point.
    EXPECT_EQ(a.front(), (DeviceAction{"share", "Race with me"}));
    EXPECT_EQ(a.back(), (DeviceAction{"quit", ""}));
}

}  // namespace
