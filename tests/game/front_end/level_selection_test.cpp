/*
 * Works the level list in its real scene: which levels are open, what a card selects, when the
 * loading bar lets the race in and how the detail text is typed. State travels through the saved
 * preferences, above all CLevel2, so a test writes its keys before open_screen and afterwards
 * reads back keys, lock overlays and labels. Tests that start a race first register an empty scene
 * in its place, which leaves the timing to the bar alone. The typewriter tests build a single
 * label and do not load the screen.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/front_end/LevelScript.h"
#include "game/front_end/LevelsLockCode.h"
#include "game/front_end/UITextTypeWriter.h"
#include "game/race/ButtonsCode.h"
#include "tests/game/front_end/front_end_fixture.h"

namespace {

using engine::Prefs;

// Points into the loaded scene, so neither pointer may be used once the race has replaced that
// scene or the harness has ended.
struct Screen {
    LevelScript* level = nullptr;
    LevelsLockCode* locks = nullptr;
};

// Preferences that should shape the screen have to be set before this call, because the scene
// loads here and runs two frames before its components are handed out.
Screen open_screen(test::Harness& h) {
    h.load_scene(scenes::LevelSelection);
    h.frames(2);
    return {engine::find_first<LevelScript>(), engine::find_first<LevelsLockCode>()};
}

// Levels 2..15 whose lock overlay is shown.
std::vector<int> locked_levels(const LevelsLockCode& locks) {
    std::vector<int> out;
    // Level 1 has no overlay, so index i belongs to level i + 2: index 0 is level 2 and index 13
    // is level 15.
    for (std::size_t i = 0; i < locks.Lock.size(); ++i)
        if (locks.Lock[i]->active_self()) out.push_back(static_cast<int>(i) + 2);
    return out;
}

// Both ends are included: range(10, 15) gives six levels. A from above to gives an empty list.
std::vector<int> range(int from, int to) {
    std::vector<int> v;
    for (int n = from; n <= to; ++n) v.push_back(n);
    return v;
}

std::string text(const engine::Ref<engine::Text>& t) { return t ? t->text : "<none>"; }

TEST(LevelSelection, UnlockRecordAndOverlaysFollowTheCareerLevel) {
    struct Case {
        const char* name;
        // Empty leaves the key unwritten, as on a first run, which is not the same as storing 0.
        std::optional<int> clevel2;
        int finish;
        std::vector<int> locked;
        int startRace;  // "StartRace" after opening (the menu leaves 0)
        // One less than the career level, up to 14: level 9 gives 8 and level 16 gives 14. The
        // case with Finish at 1 expects 0.
        int countChallenges;
        // Follows the career level but ends at 16: a saved 1000000 must give the same record as 16
        // and not a million keys.
        int lastLocke;  // Locke1..lastLocke written
    };
    for (const Case& c :
         {Case{"fresh", std::nullopt, 0, range(2, 15), 0, 0, 1},
          Case{"level 9", 9, 0, range(10, 15), 9, 8, 9}, Case{"all won", 16, 0, {}, 0, 14, 16},
          Case{"Finish 1", 2, 1, {}, 2, 0, 2},
          Case{"saved count gone wild", 1000000, 0, {}, 0, 14, 16}}) {
        SCOPED_TRACE(c.name);
        test::Harness h;
        Prefs::set_int("StartRace", 0);
        if (c.clevel2) Prefs::set_int("CLevel2", *c.clevel2);
        Prefs::set_int("Finish", c.finish);
        const Screen s = open_screen(h);
        // Stops the case at once on a wrong count, since the overlay positions are turned into
        // level numbers next.
        ASSERT_EQ(s.locks->Lock.size(), 14u);
        EXPECT_EQ(locked_levels(*s.locks), c.locked);
        // The fallback of -1 keeps a missing key apart from a stored 0, which two of the cases
        // expect.
        EXPECT_EQ(h.pref_int("StartRace", -1), c.startRace);
        EXPECT_EQ(h.pref_int("Count_Challenges"), c.countChallenges);
        // Goes one past the highest record, 16, so that a write beyond the end is noticed.
        for (int n = 1; n <= 17; ++n)
            EXPECT_EQ(h.pref_int("Locke" + std::to_string(n)), n <= c.lastLocke ? 1 : 0) << n;
    }
}

TEST(LevelSelection, ChoosingAnOlderLevelKeepsTheLaterOnesOpen) {
    const auto dir = test::make_temp_dir("dustdrift-levels");
    {
        // The inner block ends this harness before the next one opens the same directory, so the
        // second run knows only what was saved.
        test::Harness h({.data_dir = dir});
        Prefs::set_int("CLevel2", 9);
        const Screen s = open_screen(h);
        test::click(h, test::node_at("Level Canvas/Level GUI/Level Pannel/Level 3"));
        // Choosing a level overwrites the key that also tells how far the career has come: 9
        // becomes 3. The locks therefore cannot follow CLevel2 alone; the Locke records are what
        // keep levels 4 to 9 open.
        EXPECT_EQ(h.pref_int("CLevel2"), 3);
        EXPECT_EQ(h.pref_int("StartRace"), 3);
        (void)s;
    }
    test::Harness h({.data_dir = dir});
    const Screen s = open_screen(h);
    EXPECT_EQ(locked_levels(*s.locks), range(10, 15)) << "Locke2..Locke9 stay 1";
    EXPECT_EQ(text(s.level->levelNo), "Level 3");
    std::filesystem::remove_all(dir);
}

TEST(LevelSelection, ACardSelectsItsLevelAndALockedCardCannotBePicked) {
    test::Harness h;
    // Opens levels 1 and 2 only. The first click then lowers the key to 1, yet level 2 can still
    // be picked in the last case, because its lock record stays.
    Prefs::set_int("CLevel2", 2);
    const Screen s = open_screen(h);
    const std::string grid = "Level Canvas/Level GUI/Level Pannel/";
    struct Case {
        const char* card;
        int startRace;
        const char* number;
        const char* title;
        const char* levelNo;
    };
    // Level 5's overlay is shown: the touch lands on it and the selection stays on level 1.
    for (const Case& c :
         {Case{"Level 1", 1, "Level 1", "Reach The Finish Line On Time.", "Level 1"},
          Case{"Level 5", 1, "Level 1", "Reach The Finish Line On Time.", "Level 1"},
          Case{"Level 2", 2, "Level 2",
               "Race with 2 opponents & last player will be eliminated by time 20s.", "Level 2"}}) {
        SCOPED_TRACE(c.card);
        test::click(h, test::node_at(grid + c.card));
        EXPECT_EQ(h.pref_int("StartRace"), c.startRace);
        EXPECT_EQ(h.pref_int("CLevel2"), c.startRace);
        EXPECT_EQ(text(s.level->Level_Description_No), c.number);
        EXPECT_EQ(text(s.level->Level_Description_Title), c.title);
        EXPECT_EQ(text(s.level->levelNo), c.levelNo);
        EXPECT_EQ(text(s.level->Level_Description_Challenges), c.title)
            << "mirrored while its box's panel is shown";
    }
    EXPECT_TRUE(engine::find("Race Panel")) << "the card shows the race panel";
    // A direct call does not pass through the touch, so the overlay cannot stop it: level 3 is
    // locked here and is selected all the same.
    s.level->Level(3);
    // The spacing belongs to the entry's own text; levelNo below is a separate label with a single
    // space.
    EXPECT_EQ(text(s.level->Level_Description_No), "Level   3");
    EXPECT_EQ(text(s.level->Level_Description_Title), "Cross check point within 25s.");
    EXPECT_EQ(text(s.level->levelNo), "Level 3");
    // Falls back to -1, so the 0 must really have been written.
    EXPECT_EQ(h.pref_int("Restart1", -1), 0);
}

// The bar counts frames: 6% on the load's first frame, "100%" from the 95th, the race let in
// on the 97th however fast it loads; a second press during the load starts nothing more.
TEST(LevelSelection, LoadingBarCountsFramesAndLetsTheRaceInOnFrame97) {
    test::Harness h;
    test::stand_in_race(h);
    Prefs::set_int("CLevel2", 4);
    const Screen s = open_screen(h);
    s.level->StartRace();
    // The panels swap inside the call itself, before a frame has run.
    EXPECT_FALSE(s.level->Pannel->active_self());
    EXPECT_TRUE(s.level->LoadingPannel->active_self());
    EXPECT_EQ(h.pref_int("Play_Level"), 1);
    EXPECT_EQ(h.pref_int("next_level", -1), 0);
    // Pressed between frames: the next frame is the routine's wait, in which the load starts.
    std::vector<std::string> texts;
    // 0 means the race is not in yet; otherwise it holds the frame on which it came in. The limit
    // of 120 ends the loop if it does not come at all.
    int activated_on = 0;
    for (int frame = 1; frame <= 120 && !activated_on; ++frame) {
        // A second load begun here would set the bar back and break both the value check on the
        // next frames and the entry on frame 97.
        if (frame == 10) s.level->StartRace();
        h.frames(1);
        // Checked before the labels are read: once the race is active, the level screen and
        // everything s points to have been replaced.
        if (engine::active_scene_name() == scenes::PlayScene) {
            activated_on = frame;
            break;
        }
        texts.push_back(text(s.level->percentageText));
        // The bar's value is the frame number, held at 96, while the text runs five ahead of it:
        // frame 1 reads 6%, frame 94 reads 99%, and from frame 95 it stays at 100%.
        EXPECT_EQ(s.level->loadingBar->value(), static_cast<float>(std::min(frame, 96))) << frame;
    }
    EXPECT_EQ(activated_on, 97);
    // One text for each frame before the 97th. The index is the frame less one, so texts[93]
    // belongs to frame 94. Asserted, because the fixed indexes below would otherwise read past the
    // end.
    ASSERT_EQ(texts.size(), 96u);
    EXPECT_EQ(texts[0], "6%");
    EXPECT_EQ(texts[1], "7%");
    EXPECT_EQ(texts[93], "99%");
    EXPECT_EQ(texts[94], "100%");
    EXPECT_EQ(texts[95], "100%");
}

TEST(LevelSelection, StartWithNoLevelSelectedStaysOnTheList) {
    // The two values just outside the levels 1 to 15.
    for (int clevel2 : {0, 16}) {
        SCOPED_TRACE(clevel2);
        test::Harness h;
        test::stand_in_race(h);
        Prefs::set_int("StartRace", 0);
        Prefs::set_int("CLevel2", clevel2);
        const Screen s = open_screen(h);
        s.level->StartRace();
        // Longer than the 97 frames a load takes, so a load that had wrongly begun would have
        // reached the race by now.
        h.frames(120);
        EXPECT_EQ(engine::active_scene_name(), scenes::LevelSelection);
        EXPECT_TRUE(s.level->Pannel->active_self());
        EXPECT_FALSE(s.level->LoadingPannel->active_self());
        EXPECT_FALSE(s.level->isLoading());
    }
}

// A race's Next, Last or Restart sets the flag: the list is never shown and level "CLevel2"
// starts 1 s after the screen opens. With no level to start the list comes back.
TEST(LevelSelection, AutoStartPlaysTheCareerLevelOrShowsTheList) {
    struct Case {
        int clevel2;
        bool starts;
    };
    for (const Case& c : {Case{4, true}, Case{16, false}}) {
        SCOPED_TRACE(c.clevel2);
        test::Harness h;
        test::stand_in_race(h);
        Prefs::set_int("StartRace", 0);
        Prefs::set_int("CLevel2", c.clevel2);
        // A static that carries the request from the race to this screen. It has to be cleared on
        // opening, or later visits would start a race by themselves.
        ButtonsCode::isLevelReStart = true;
        const Screen s = open_screen(h);
        EXPECT_FALSE(ButtonsCode::isLevelReStart) << "consumed";
        EXPECT_FALSE(s.locks->LevelGUI->active_self());
        EXPECT_FALSE(s.locks->levelSelectionOption->active_self());
        // Opening already ran two frames, about 0.03 s, so this ends near 0.93 s and the next step
        // near 1.13 s, on either side of the 1 s delay.
        h.seconds(0.9);
        EXPECT_FALSE(s.level->LoadingPannel->active_self());
        h.seconds(0.2);
        EXPECT_EQ(s.level->LoadingPannel->active_self(), c.starts);
        EXPECT_EQ(s.locks->LevelGUI->active_self(), !c.starts);
        // Covers the 97 frames of the loading bar; in the other case it gives a late start time to
        // show itself.
        h.frames(100);
        EXPECT_EQ(engine::active_scene_name(),
                  c.starts ? scenes::PlayScene : scenes::LevelSelection);
        if (c.starts) {
            EXPECT_EQ(h.pref_int("StartRace"), 4);
        }
    }
}

TEST(LevelSelection, DetailTypewriterTypesTheEntryOfTheCareerLevel) {
    struct Case {
        std::optional<int> clevel2;
        std::string typed;  // 0.93 s after the first: 8 characters at 0.125 s each
    };
    // Both typed strings are eight characters long, counting the entry's own spaces. 16 and 0 have
    // no entry, so the label keeps the text it was built with.
    for (const Case& c : {Case{std::nullopt, "Race    "}, Case{5, "Cross   "},
                          Case{16, "scene text"}, Case{0, "scene text"}}) {
        SCOPED_TRACE(c.typed);
        test::Harness h;
        if (c.clevel2) Prefs::set_int("CLevel2", *c.clevel2);
        UITextTypeWriter* writer = nullptr;
        h.build([&] {
            engine::Node& n = engine::create_node("detail");
            n.add_component<engine::Text>().text = "scene text";
            writer = &n.add_component<UITextTypeWriter>();
        });
        h.frames(1);
        // 0.93 / 0.125 = 7.4, so seven more characters follow the first. The moment lies between
        // two steps, at 0.875 s and 1 s, which leaves room for a frame of rounding.
        h.seconds(0.93);
        EXPECT_EQ(writer->get_component<engine::Text>()->text, c.typed);
    }
}

TEST(LevelSelection, TypewriterStopsWhenSwitchedOffAndRefreshTypesTheNewText) {
    test::Harness h;
    UITextTypeWriter* writer = nullptr;
    h.build([&] {
        engine::Node& n = engine::create_node("Label");
        n.add_component<engine::Text>();
        writer = &n.add_component<UITextTypeWriter>();
    });
    h.frames(1);
    auto& label = *writer->get_component<engine::Text>();
    writer->writeText("abcdef");
    h.seconds(0.3);
    // Comes while "abcdef" is still being typed. The earlier run has to end here, or its remaining
    // letters would mix with the new text.
    writer->refresh("XY");
    EXPECT_TRUE(writer->isRefresh);
    h.seconds(1);
    EXPECT_EQ(label.text, "XY");
    writer->writeText("123456");
    h.seconds(0.2);
    writer->set_enabled(false);
    // A copy, to compare with the label after another second has passed.
    const std::string held = label.text;
    h.seconds(1);
    EXPECT_EQ(label.text, held);
    // Shows that typing was cut short; had all six characters been out already, the unchanged text
    // would prove nothing.
    EXPECT_LT(held.size(), 6u);
}

}  // namespace
