/*
 * Runs the main menu from its first opening to its end: the welcome panel, Play, the outside
 * links, volumes, mute and the dialogs. GameQuit is the hub; open_menu hands it out, and the tests
 * click real buttons by their path or call its methods, then read panels, labels, preferences and
 * the device's recorded actions. Tests that are not about the welcome panel store "Welcome" as 1
 * before opening, so that the first-run panel stays away. A few go on into a second scene to see
 * what outlives the menu.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/device/device.h"
#include "engine/prefs/prefs.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/common/Tags.h"
#include "game/front_end/GameQuit.h"
#include "game/front_end/Music.h"
#include "game/front_end/WelcomePanelScript.h"
#include "game/race/ButtonsCode.h"
#include "tests/game/front_end/front_end_fixture.h"

namespace {

using engine::Prefs;

// Dereferences the result directly, so the scene must contain a GameQuit. The reference is good
// only until the next scene load.
GameQuit& open_menu(test::Harness& h) {
    h.load_scene(scenes::MenuScene);
    h.frames(2);
    return *engine::find_first<GameQuit>();
}

std::string text(const engine::Ref<engine::Text>& t) { return t ? t->text : "<none>"; }

TEST(MainMenu, WelcomePanelOnTheFirstRunOnlyAndTheNameKept) {
    const auto dir = test::make_temp_dir("dustdrift-menu");
    {
        test::Harness h({.data_dir = dir});
        GameQuit& menu = open_menu(h);
        EXPECT_TRUE(menu.showWelcome->active_self());
        // Already 1 while the panel is still open: showing the panel marks the first run as done,
        // not saving a name.
        EXPECT_EQ(h.pref_int("Welcome"), 1);
        EXPECT_EQ(text(menu.name), "") << "the menu's reader defaults to an empty name";
        EXPECT_EQ(menu.inputName->text(), "Player8497") << "the panel's reader does not";
        // The field starts out filled with the offered name, so it has to be emptied to try an
        // empty save.
        menu.inputName->set_text("");
        menu.savePlayerName();
        EXPECT_TRUE(menu.showWelcome->active_self()) << "an empty name is ignored";
        EXPECT_FALSE(Prefs::has_key("PlayerName"));
        menu.inputName->set_text("Dana");
        menu.savePlayerName();
        EXPECT_FALSE(menu.showWelcome->active_self());
        EXPECT_EQ(text(menu.name), "Dana");
    }
    // A fresh engine on the same directory: the name and the Welcome mark can come only from what
    // the first one saved.
    test::Harness h({.data_dir = dir});
    GameQuit& menu = open_menu(h);
    EXPECT_FALSE(menu.showWelcome->active_self());
    EXPECT_EQ(text(menu.name), "Dana");
    std::filesystem::remove_all(dir);
}

// A welcome label that shows some other text offers the saved name as it is and never erases
// it; an avatar index out of the list shows the first picture.
TEST(MainMenu, WelcomePanelNeverErasesTheSavedNameAndAvatarFallsBack) {
    struct Case {
        const char* label;
        // Empty means that no name was ever stored, which the check below tells apart from a
        // stored empty string.
        std::optional<std::string> saved;
        std::string offered;
    };
    // With a name saved, the label's text does not matter: "Ana" is offered each time. Without
    // one, an empty label gives the default "Player8497", while some other text leaves the offer
    // empty.
    for (const Case& c : {Case{"", std::nullopt, "Player8497"}, Case{"Player8497", "Ana", "Ana"},
                          Case{"Type here", "Ana", "Ana"}, Case{"Type here", std::nullopt, ""}}) {
        SCOPED_TRACE(c.label);
        test::Harness h;
        if (c.saved) Prefs::set_string("PlayerName", *c.saved);
        // The panel has two pictures, 0 and 1, so 9 lies outside the list.
        Prefs::set_int("UserImage", 9);
        const auto first = engine::Texture::solid(engine::Vec4(1, 0, 0, 1));
        const auto second = engine::Texture::solid(engine::Vec4(0, 1, 0, 1));
        WelcomePanelScript* panel = nullptr;
        h.build([&] {
            engine::Node& n = engine::create_node("Welcome");
            panel = &n.add_component<WelcomePanelScript>();
            panel->userImages = {first, second};
            panel->userSprite = &engine::create_node("Avatar", &n).add_component<engine::Image>();
            panel->name = &engine::create_node("Name", &n).add_component<engine::Text>();
            // Set within the build, so the text is already there when the panel's start code reads
            // the label.
            panel->name->text = c.label;
            panel->mfText = &engine::create_node("Field", &n).add_component<engine::InputField>();
        });
        EXPECT_EQ(text(panel->name), c.offered);
        EXPECT_EQ(panel->mfText->text(), c.offered);
        // Offering a name must not store it: in the first case the field shows "Player8497" and
        // the key is still missing.
        EXPECT_EQ(h.pref_string("PlayerName", "<none>"), c.saved.value_or("<none>"));
        EXPECT_EQ(panel->userSprite->sprite, first);
        panel->setUserImage(1);
        EXPECT_EQ(panel->userSprite->sprite, second);
        EXPECT_EQ(h.pref_int("UserImage"), 1);
        // Index 5 has no picture, so the stored 1 has to survive; writing first and checking
        // afterwards would leave a bad index for the next visit.
        panel->setUserImage(5);
        EXPECT_EQ(h.pref_int("UserImage"), 1) << "no picture 5: nothing chosen";
    }
}

TEST(MainMenu, PlayWritesTheCareerKeysAndOpensTheLevelScreen) {
    // Without a chosen car Play stores 1; a choice already made, 4, is kept.
    for (std::optional<int> car : {std::optional<int>{}, std::optional<int>{4}}) {
        SCOPED_TRACE(car.value_or(0));
        test::Harness h;
        Prefs::set_int("Welcome", 1);
        if (car) Prefs::set_int("Choose_Cars", *car);
        // The starting values differ from those expected after the click (Levels 0 to 1, CLevel 7
        // to 0, StartRace 7 to 0), so the checks can pass only if the keys were rewritten.
        Prefs::set_int("Levels", 0);
        Prefs::set_int("CLevel", 7);
        Prefs::set_int("StartRace", 7);
        open_menu(h);
        // Set after the menu has opened, so the click is what clears it. Left set, it would make
        // the level screen hide its list and start a race by itself.
        ButtonsCode::isLevelReStart = true;
        test::click(h, test::node_at("Menu Canvas/Menu Buttons/Play"));
        EXPECT_FALSE(ButtonsCode::isLevelReStart);
        EXPECT_EQ(h.pref_int("Choose_Cars"), car.value_or(1));
        EXPECT_EQ(h.pref_int("Levels"), 1);
        EXPECT_EQ(h.pref_int("CLevel", -1), 0);
        // Gives the scene change requested by the click a few frames to take place.
        h.frames(3);
        EXPECT_EQ(engine::active_scene_name(), scenes::LevelSelection);
        EXPECT_EQ(h.pref_int("StartRace", -1), 0) << "no career level yet: nothing re-selected";
    }
}

// Online, each link asks the device to open its configured address (headless: recorded, never
// started); offline, the no-internet panel shows and nothing is opened.
TEST(MainMenu, LinksOpenTheConfiguredAddressesOnlyWhenOnline) {
    struct Case {
        const char* button;
        engine::DeviceAction online;
    };
    for (const Case& c :
         {Case{"Rate Us", {"store_link", "market://details?id=com.example.dustdrift"}},
          Case{"More Games", {"store_link", "market://developer?id=Example+Studio"}},
          Case{"Privacy", {"open_url", "https://www.example.com/dustdrift/privacy"}}}) {
        for (bool reachable : {true, false}) {
            SCOPED_TRACE(std::string(c.button) + (reachable ? " online" : " offline"));
            test::Harness h;
            Prefs::set_int("Welcome", 1);
            engine::Device::set_reachability(reachable ? engine::Reachability::ViaLocalAreaNetwork
                                                       : engine::Reachability::NotReachable);
            GameQuit& menu = open_menu(h);
            // Cleared after opening and just before the click, so the list holds nothing from the
            // menu's own start.
            engine::Device::clear_actions();
            test::click(h, test::node_at(std::string("Menu Canvas/Menu Buttons/") + c.button));
            EXPECT_EQ(menu.InternetAvaliability->active_self(), !reachable);
            const auto& actions = engine::Device::actions();
            if (reachable) {
                // Asserted, because front() on an empty vector is undefined.
                ASSERT_FALSE(actions.empty());
                // Only the first entry is compared: a store link may be followed by the web
                // address it maps to.
                EXPECT_EQ(actions.front(), c.online);
            } else {
                EXPECT_TRUE(actions.empty());
            }
        }
    }
}

// At start the "Music" sources take "MusicVolume" and the "Sound" sources, hidden ones too,
// "SoundVolume"; the persistent player then holds its own source at 0.25.
TEST(MainMenu, VolumesAppliedAtStart) {
    test::Harness h;
    Prefs::set_int("Welcome", 1);
    // Only the sound volume is stored. The music key stays missing, so the 0.2 expected below has
    // to come from its reader's default.
    Prefs::set_float("SoundVolume", 0.8f);
    engine::AudioSource* hidden = nullptr;
    engine::AudioSource* music = nullptr;
    h.load_scene("Menu Fixture", [&] {
        engine::Node& n = engine::create_node("Hidden Sound");
        n.set_tag(tags::Sound);
        hidden = &n.add_component<engine::AudioSource>();
        // Switched off before the menu starts: a search over active nodes alone would leave this
        // source at its old volume.
        n.set_active(false);
        engine::Node& m = engine::create_node("Tune");
        m.set_tag(tags::Music);
        music = &m.add_component<engine::AudioSource>();
        // A bare GameQuit with no panels or labels attached; setting the volumes must not depend
        // on them.
        engine::create_node("Menu").add_component<GameQuit>();
    });
    h.frames(1);
    EXPECT_FLOAT_EQ(hidden->volume(), 0.8f);
    EXPECT_FLOAT_EQ(music->volume(), 0.2f) << "the music reader's default";

    h.load_scene(scenes::MenuScene);
    h.frames(1);
    engine::AudioSource* player = Music::Instance->musicSource.get();
    // Stops here if the player has no source, since the next checks read through the pointer.
    ASSERT_TRUE(player);
    h.frames(1);
    EXPECT_FLOAT_EQ(player->volume(), 0.25f);
    // A second visit to the menu must not put a new source in place of the one already playing;
    // the pointer kept from the first visit shows whether it did.
    h.load_scene(scenes::MenuScene);
    h.frames(1);
    EXPECT_EQ(Music::Instance->musicSource.get(), player) << "one player for the run";
}

TEST(MainMenu, MuteToggleFollowsThisVisitNotTheSavedKey) {
    test::Harness h;
    Prefs::set_int("Welcome", 1);
    Prefs::set_int("Sound", 1);
    GameQuit& menu = open_menu(h);
    // The saved 1 already means muted, yet the first press mutes again: it writes 1 and pauses the
    // listener. The toggle starts each visit as unmuted, so it takes the second press to write 0
    // and resume.
    menu.Sound_ON_OFF();
    EXPECT_EQ(h.pref_int("Sound"), 1);
    EXPECT_TRUE(engine::AudioListener::paused());
    menu.Sound_ON_OFF();
    EXPECT_EQ(h.pref_int("Sound", -1), 0);
    EXPECT_FALSE(engine::AudioListener::paused());
}

// Closing the exit dialog or the settings brings the menu's buttons back.
TEST(MainMenu, LeavingTheExitDialogOrSettingsShowsTheMenuAgain) {
    struct Case {
        const char* open;
        const char* close;
    };
    // Settings has two ways out, Close and Save, and both have to bring the buttons back.
    for (const Case& c : {Case{"Exit", "Menu Canvas/Exit Pannel/No"},
                          Case{"Settings", "Menu Canvas/Settings Panel/Close"},
                          Case{"Settings", "Menu Canvas/Settings Panel/Save"}}) {
        SCOPED_TRACE(c.open);
        test::Harness h;
        Prefs::set_int("Welcome", 1);
        GameQuit& menu = open_menu(h);
        test::click(h, test::node_at(std::string("Menu Canvas/Menu Buttons/") + c.open));
        // Shows that the click really opened the dialog; otherwise the check after closing would
        // pass without anything having happened.
        EXPECT_FALSE(menu.menuObj->active_self());
        test::click(h, test::node_at(c.close));
        EXPECT_TRUE(menu.menuObj->active_self());
        // Both panels are checked whichever was opened, so that closing one cannot leave the other
        // on the screen.
        EXPECT_FALSE(menu.ExitPannel->active_self());
        EXPECT_FALSE(menu.SettingPannel->active_self());
    }
}

TEST(MainMenu, InstanceIsTheLiveMenuAndReadsGoneAfterIt) {
    test::Harness h;
    Prefs::set_int("Welcome", 1);
    GameQuit& menu = open_menu(h);
    EXPECT_EQ(GameQuit::instance.get(), &menu);
    // Written after the menu has opened, so the label can show 250 only if updateScore reads the
    // key again.
    Prefs::set_int("Coins", 250);
    GameQuit::instance->updateScore();
    EXPECT_EQ(text(menu.Check_Coins), "250");
    h.load_scene("Empty", [] {});
    h.frames(1);
    // The static reference turns false once its menu is destroyed, so callers can test it before
    // use. The plain reference menu has no such check and must not be touched from here on.
    EXPECT_FALSE(GameQuit::instance);
}

}  // namespace
