// The settings panel as the menu and the pause panel build it: what an empty store shows, what
// Save writes and the next opening shows, the volumes of tagged and untagged sources, a scheme
// saved with and without the race's scheme switcher, and the labels per phone language.

#include <gtest/gtest.h>

#include <string>

#include "content/hud/ui_kit.h"
#include "content/scenes/settings_panel.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/front_end/SettingScript.h"
#include "game/player_car/Olvex_MobileButtons.h"
#include "game/player_car/Olvex_UIController.h"
#include "tests/game/race/race_fixture.h"

using engine::Prefs;
using test::RaceRun;

namespace {

// The menu's panel: no scheme switcher.
struct MenuPanel {
    content::SettingsPanel p;
    explicit MenuPanel(test::Harness& h) {
        // The panel is built with a null switcher, then one frame runs before a test touches it.
        // `p` is assigned inside the build callback, so `s()` and `open()` may be used only after
        // the constructor returns.
        h.build([&] {
            engine::Node& canvas = content::ui_kit::canvas("Menu", 0);
            p = content::add_settings_panel(canvas, nullptr, {640, 700});
        });
        h.frames(1);
    }
    SettingScript& s() { return *p.script; }
    // Turns the panel off and on again, so it goes through its opening once more and shows what
    // the store holds. Keys written before this call therefore show up in the sliders and
    // highlights.
    void open(test::Harness& h) {
        p.panel->set_active(false);
        p.panel->set_active(true);
        h.frames(1);
    }
    // The highlighted entry of a list (-1 when none or several).
    int highlighted(const std::vector<engine::Ref<engine::Image>>& list) {
        // Both the scheme list and the quality list are compared with `controlPress` at the same
        // index, so a list must not be longer than that array. A second match returns -1 at once,
        // which makes two highlights fail a test just as none does.
        int found = -1;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]->sprite == s().controlPress[i]) {
                if (found != -1) return -1;
                found = static_cast<int>(i);
            }
        return found;
    }
};

}  // namespace

TEST(Settings, AnEmptyStoreShowsTheDefaultsAndSaveWritesWhatTheNextOpeningShows) {
    test::Harness h;
    MenuPanel m(h);
    m.open(h);
    EXPECT_FLOAT_EQ(m.s().soundSlider->value(), 0.5f);
    EXPECT_FLOAT_EQ(m.s().musicSlider->value(), 0.2f);
    EXPECT_FLOAT_EQ(m.s().handlingSlider->value(), 50) << "the handling range holds 50";
    EXPECT_EQ(m.highlighted(m.s().qualityImage), 0) << "low";
    EXPECT_EQ(m.highlighted(m.s().controls), 1) << "the steering wheel, which Save would write";

    // Save untouched: the steering wheel and the defaults.
    m.s().setSetting();
    m.s().saveSetting();
    EXPECT_FLOAT_EQ(h.pref_float("SoundVolume"), 0.5f);
    EXPECT_FLOAT_EQ(h.pref_float("MusicVolume"), 0.2f);
    EXPECT_FLOAT_EQ(h.pref_float("Handler"), 50);
    // The -1 default tells a key that was saved as 0 from one that was never written. Without it
    // the zeros expected below would also pass on an empty store.
    EXPECT_EQ(h.pref_int("Control1", -1), 1);
    EXPECT_EQ(h.pref_int("Control2", -1), 0);
    EXPECT_EQ(h.pref_int("Control3", -1), 0);
    EXPECT_EQ(h.pref_int("Vibrate", -1), 0);
    EXPECT_EQ(h.pref_int("Quality", -1), 0);

    // Changed, saved, reopened.
    m.s().soundSlider->set_value(0.8f);
    m.s().musicSlider->set_value(0.1f);
    m.s().handlingSlider->set_value(75);
    m.s().mediumQuality();
    m.s().buttonClick();
    m.s().setSetting();
    m.s().saveSetting();
    // These three changes are left unsaved. The reopened panel has to replace them with the saved
    // 0.8, medium quality and buttons, which proves that it reads the store and doesn't keep the
    // widgets' last state.
    m.s().soundSlider->set_value(0);
    m.s().lowQuality();
    m.s().touchClick();
    m.open(h);
    EXPECT_FLOAT_EQ(m.s().soundSlider->value(), 0.8f);
    EXPECT_FLOAT_EQ(m.s().musicSlider->value(), 0.1f);
    EXPECT_FLOAT_EQ(m.s().handlingSlider->value(), 75);
    EXPECT_EQ(m.highlighted(m.s().qualityImage), 1);
    EXPECT_EQ(m.highlighted(m.s().controls), 2);
    EXPECT_EQ(m.s().control3, 1);
    EXPECT_EQ(h.pref_int("Quality"), 1);
}

TEST(Settings, TheHighlightsFollowTheSavedKeys) {
    struct Case {
        std::map<std::string, int> keys;
        int scheme, quality;
    };
    // The key numbers don't follow the list order: `Control2` lights entry 0, `Control1` entry 1
    // and `Control3` entry 2. With no keys the result is scheme 1 and quality 0. A stored quality
    // of 7 is past the end of the list and lights the last entry, 2.
    const Case cases[] = {
        {{}, 1, 0},
        {{{"Control1", 0}, {"Control2", 1}, {"Control3", 0}, {"Quality", 2}}, 0, 2},
        {{{"Control1", 1}, {"Control2", 0}, {"Control3", 0}, {"Quality", 1}}, 1, 1},
        {{{"Control1", 0}, {"Control2", 0}, {"Control3", 1}, {"Quality", 7}}, 2, 2},
    };
    for (const Case& c : cases) {
        test::Harness h;
        // The keys go in before the panel is built, so its first opening already finds them.
        for (const auto& [k, v] : c.keys) Prefs::set_int(k, v);
        MenuPanel m(h);
        m.open(h);
        EXPECT_EQ(m.highlighted(m.s().controls), c.scheme) << c.keys.size();
        EXPECT_EQ(m.highlighted(m.s().qualityImage), c.quality) << c.keys.size();
    }
}

TEST(Settings, TheVolumesReachEverySourceByItsTag) {
    test::Harness h;
    engine::AudioSource *music = nullptr, *sound = nullptr, *plain = nullptr, *hidden = nullptr;
    h.build([&] {
        auto source = [](const char* name, const char* tag, bool on) {
            engine::Node& n = engine::create_node(name);
            n.set_tag(tag);
            auto& s = n.add_component<engine::AudioSource>();
            // Starting at 1 keeps each source away from both expected volumes, 0.3 and 0.6, so one
            // that is skipped fails the test.
            s.set_volume(1);
            n.set_active(on);
            return &s;
        };
        music = source("Music", "Music", true);
        sound = source("Click", "Sound", true);
        plain = source("Engine", "", true);
        // An untagged source on an inactive node. It has to follow the sound slider too, so the
        // search for sources can't stop at active nodes.
        hidden = source("Crash", "", false);
    });
    MenuPanel m(h);
    m.open(h);
    m.s().soundSlider->set_value(0.3f);
    m.s().musicSlider->set_value(0.6f);
    // `setSetting` alone carries the slider values to the sources; `saveSetting` isn't called
    // here.
    m.s().setSetting();
    EXPECT_FLOAT_EQ(music->volume(), 0.6f);
    for (auto* s : {sound, plain, hidden}) EXPECT_FLOAT_EQ(s->volume(), 0.3f) << s->name();
}

TEST(Settings, ASchemeSavedOnThePausePanelSwitchesTheRaceAtOnceAndOnTheMenuOnlySaves) {
    {
        RaceRun run({{"EndTutorial", 1}, {"StartRace", 7}});
        run.h.seconds(1);
        EXPECT_TRUE(RaceRun::shown("Tilt Panel")) << "a first race starts in tilt";
        run.click("Pause");
        run.h.frames(30);
        run.click("Settings");
        ASSERT_TRUE(RaceRun::shown("Settings Panel"));
        // One click both stores the scheme and switches the race, with no Save in between.
        run.click("Buttons");
        EXPECT_EQ(run.h.pref_int("Control3"), 1);
        // The controls are hidden behind the pause panel; their panels are switched already.
        EXPECT_TRUE(RaceRun::on("Buttons Panel"));
        EXPECT_FALSE(RaceRun::on("Tilt Panel"));
        auto* buttons = engine::find_first<Olvex_MobileButtons>(true);
        ASSERT_NE(buttons, nullptr);
        ASSERT_NE(buttons->brakeButton.get(), nullptr);
        // The check climbs two levels from the brake to its panel, so the button must stay nested
        // that deep under "Buttons Panel".
        EXPECT_EQ(buttons->brakeButton->node().parent()->parent()->name(), "Buttons Panel")
            << "the brake on screen is the one that brakes";
    }
    test::Harness h;
    MenuPanel m(h);
    m.open(h);
    // This panel has no switcher, so the call must cope with a null one and still write the three
    // keys. The -1 defaults show that the zeros were really stored.
    m.s().setButtonBtn();
    EXPECT_EQ(h.pref_int("Control1", -1), 0);
    EXPECT_EQ(h.pref_int("Control2", -1), 0);
    EXPECT_EQ(h.pref_int("Control3", -1), 1);
}

TEST(Settings, TheLabelsFollowThePhonesLanguage) {
    // German has no title of its own here and expects the English one, which covers the fallback
    // for other languages.
    const std::pair<const char*, const char*> cases[] = {
        {"ru", "НАСТРОЙКИ"}, {"id", "PENGATURAN"}, {"pt", "CONFIGURAÇÕES"},
        {"vi", "CÀI ĐẶT"},   {"de", "SETTINGS"},   {"fr", "PARAMÈTRES"}};
    for (const auto& [code, title] : cases) {
        test::Harness h;
        // The language is set before the panel is built, and a fresh harness per case keeps one
        // language from leaking into the next.
        h.engine().settings().options["language"] = code;
        MenuPanel m(h);
        m.open(h);
        engine::Node* t = m.p.panel->find_child("Title");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->get_component<engine::Text>()->text, title) << code;
    }
}
