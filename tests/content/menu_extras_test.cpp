// The menu's smaller pieces as a player meets them: the featured app's tile, the ad ids object
// that lives once per run, and the settings panel's marker lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/ui/ui_rect.h"
#include "game/ads_services/AD_IDS.h"
#include "game/common/SavedKeys.h"
#include "tests/support/harness.h"

namespace {

using engine::Node;

void click(test::Harness& h, Node& n) {
    const engine::Vec2 at = n.get_component<engine::UiRect>()->screen_center();
    engine::Input::inject_pointer(1, engine::PointerPhase::Began, at);
    h.frames(1);
    engine::Input::inject_pointer(1, engine::PointerPhase::Ended, at);
    h.frames(2);
}

Node& menu_buttons() {
    Node* buttons = engine::find("Menu Canvas/Menu Buttons");
    EXPECT_NE(buttons, nullptr);
    return *buttons;
}

bool opened(const std::string& link) {
    for (const engine::DeviceAction& a : engine::Device::actions())
        if (a.text == link) return true;
    return false;
}

}  // namespace

// The tile opens the store page of a promoted app other than the one "NEW GAME" opens; offline it
// is not shown at all, and a network found after the menu opened does not bring it back.
TEST(MenuExtras, FeaturedAppTileOpensItsStorePageOnlyWhenTheMenuOpenedOnline) {
    const std::string link = "market://details?id=com.example.canyonkart";
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        test::Harness h;
        engine::Device::set_reachability(online ? engine::Reachability::ViaLocalAreaNetwork
                                                : engine::Reachability::NotReachable);
        engine::Device::clear_actions();
        h.load_scene("MenuScene");
        h.frames(2);
        Node* tile = menu_buttons().find_child("Featured App Button");
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->active_self(), online);
        if (online) {
            click(h, *tile);
            EXPECT_TRUE(opened(link));
        } else {
            engine::Device::set_reachability(engine::Reachability::ViaLocalAreaNetwork);
            h.frames(3);
            EXPECT_FALSE(tile->active_self());
        }
        engine::Device::set_reachability(std::nullopt);
    }
}

// The first menu of a run keeps its ad ids object; a menu opened again removes its copy.
TEST(MenuExtras, AdIdsLiveOncePerRun) {
    test::Harness h;
    AD_IDS::once = false;
    h.load_scene("MenuScene");
    h.frames(2);
    EXPECT_NE(menu_buttons().find_child("AD IDS"), nullptr);
    EXPECT_TRUE(AD_IDS::once);
    h.load_scene("MenuScene");
    h.frames(2);
    EXPECT_EQ(menu_buttons().find_child("AD IDS"), nullptr);
}

// Opening the settings writes "A" to the debug log and closing them "B".
TEST(MenuExtras, SettingsVisitsAreMarkedInTheDebugLog) {
    test::Harness h;
    const engine::LogLevel was = engine::log::level();
    engine::log::set_level(engine::LogLevel::Debug);
    std::vector<std::string> marks;
    const int sink = engine::log::add_sink([&](engine::LogLevel, std::string_view t) {
        if (t == "A" || t == "B") marks.emplace_back(t);
    });
    h.load_scene("MenuScene");
    h.frames(2);
    click(h, *menu_buttons().find_child("Settings"));
    EXPECT_EQ(marks, std::vector<std::string>{"A"});
    click(h, *engine::find("Menu Canvas")->find_child("Settings Panel")->find_child("Close"));
    EXPECT_EQ(marks, (std::vector<std::string>{"A", "B"}));
    engine::log::remove_sink(sink);
    engine::log::set_level(was);
}

// The feedback dialog: two stars ask what to mend and offer the support mail, four offer the
// store page; closing after a rating leaves it fresh for the next opening.
TEST(MenuExtras, FeedbackDialogSendsLowRatingsToTheMailAndHighOnesToTheStore) {
    test::Harness h;
    // Past the first run's welcome panel, which covers the menu.
    engine::Prefs::set_int(keys::Welcome, 1);
    engine::Device::clear_actions();
    h.load_scene("MenuScene");
    h.frames(2);
    Node& dialog = *engine::find("Menu Canvas")->find_child("Rate Dialog");
    auto lit = [&] {
        int n = 0;
        for (int k = 1; k <= 5; ++k)
            n += dialog.find_child("Star " + std::to_string(k) + "/Glow")->active_self();
        return n;
    };
    auto shown = [&](const char* name) { return dialog.find_child(name)->active_self(); };
    click(h, *menu_buttons().find_child("Feedback"));
    ASSERT_TRUE(dialog.active_in_tree());
    EXPECT_EQ(lit(), 0);
    EXPECT_TRUE(shown("Not Now"));

    click(h, *dialog.find_child("Star 2"));
    EXPECT_EQ(lit(), 2);
    EXPECT_TRUE(shown("Bad Text"));
    EXPECT_FALSE(shown("Good Text"));
    EXPECT_FALSE(shown("Not Now"));
    click(h, *dialog.find_child("Bad Text/Answer"));
    ASSERT_FALSE(engine::Device::actions().empty());
    EXPECT_EQ(engine::Device::actions().back().text.rfind("mailto:", 0), 0u);

    click(h, *dialog.find_child("Star 4"));
    EXPECT_EQ(lit(), 4);
    EXPECT_TRUE(shown("Good Text"));
    EXPECT_FALSE(shown("Bad Text"));
    click(h, *dialog.find_child("Good Text/Answer"));
    EXPECT_TRUE(opened("market://details?id=com.example.dustdrift"));

    click(h, *dialog.find_child("Good Text/Close"));
    EXPECT_FALSE(dialog.active_self());
    click(h, *menu_buttons().find_child("Feedback"));
    EXPECT_EQ(lit(), 0);
    EXPECT_TRUE(shown("Not Now"));
    click(h, *dialog.find_child("Not Now"));
    EXPECT_FALSE(dialog.active_self());
}
