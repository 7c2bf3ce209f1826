/*
 * Runs the static Prefs calls against the current PrefsStore, and again with none set. Opening a
 * second store on the same temporary file shows what a save wrote. The current store is shared
 * state, so the fixture clears it after each test.
 */
#include "engine/prefs/prefs.h"

#include <gtest/gtest.h>

#include "prefs_fixture.h"

using engine::Prefs;
using engine::PrefsStore;

namespace {

class PrefsTest : public prefs_test::TempDirTest {
protected:
    void TearDown() override {
        // The store is a local of the test body and is already destroyed here, so the pointer to
        // it must not stay current.
        Prefs::set_current(nullptr);
        TempDirTest::TearDown();
    }
};

TEST_F(PrefsTest, CallsGoToTheCurrentStoreAndSaveCommits) {
    PrefsStore store(file());
    Prefs::set_current(&store);
    EXPECT_EQ(Prefs::current(), &store);

    Prefs::set_int("Coins", 30);
    Prefs::set_float("Volume", 0.25f);
    Prefs::set_string("Name", "Dusty");
    Prefs::set_int("Temp", 1);
    Prefs::delete_key("Temp");
    EXPECT_EQ(Prefs::get_int("Coins"), 30);
    EXPECT_EQ(Prefs::get_float("Volume"), 0.25f);
    EXPECT_EQ(Prefs::get_string("Name"), "Dusty");
    // Coins was stored as an int, so reading it as a float gives the default, not 30.
    EXPECT_EQ(Prefs::get_float("Coins", -1.f), -1.f);
    EXPECT_FALSE(Prefs::has_key("Temp"));

    Prefs::save();
    EXPECT_FALSE(store.has_pending());
    EXPECT_EQ(PrefsStore(file()).get_string("Name"), "Dusty");

    Prefs::delete_all();
    EXPECT_FALSE(Prefs::has_key("Coins"));
    Prefs::save();
    EXPECT_TRUE(PrefsStore(file()).all().empty());
}

TEST_F(PrefsTest, WithNoStoreReadsGiveDefaultsAndWritesWarnOnce) {
    prefs_test::LogCapture log;
    Prefs::set_current(nullptr);
    Prefs::set_int("a", 1);
    Prefs::set_float("b", 1.f);
    Prefs::set_string("c", "x");
    Prefs::delete_key("a");
    Prefs::delete_all();
    Prefs::save();
    EXPECT_EQ(Prefs::get_int("a", 9), 9);
    EXPECT_EQ(Prefs::get_float("b", 9.f), 9.f);
    EXPECT_EQ(Prefs::get_string("c", "d"), "d");
    EXPECT_FALSE(Prefs::has_key("a"));
    // Six writing calls share one warning, and the reads add none.
    EXPECT_EQ(log.warnings.size(), 1u);
    EXPECT_TRUE(log.errors.empty());
}

}  // namespace
