/*
 * Checks a preferences store against real SQLite files in a temporary directory. Many tests write
 * through one PrefsStore, let its scope end so that the destructor commits, then open a second
 * store on the same path, so the values checked come from disk and not from memory. Where the file
 * must hold something the store itself would not write, the tests go around it with raw SQLite
 * statements or raw bytes. A LogCapture counts error and warning lines from its construction
 * onward, so it has to be created before the store whose messages are checked.
 */
#include "engine/prefs/prefs_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "prefs_fixture.h"

using engine::PrefsStore;
using engine::PrefValue;
using prefs_test::read_bytes;
using prefs_test::write_bytes;

namespace {

// Each test gets its own new directory, so file() names a store that does not exist until the test
// creates it.
class PrefsStoreTest : public prefs_test::TempDirTest {};

// Runs SQL over a separate connection, bypassing PrefsStore. A failed ASSERT here returns from
// this helper only; the calling test carries on with the failure recorded.
void exec(const std::filesystem::path& db_file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(db_file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    // The message is copied before sqlite3_free releases it, and the connection is closed before
    // the last ASSERT, which would otherwise return early and leave the file open.
    std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Floats compare by bits so -0 and NaN count as kept only when they really are.
bool same_bits(const PrefValue& a, const PrefValue& b) {
    // Different alternatives are never equal, so int 1 and float 1.0 count as different. This also
    // guards the std::get<float> calls below, which throw on the wrong alternative.
    if (a.index() != b.index()) return false;
    // Index 1 is the float alternative. Plain == would accept 0.0 for -0.0 and would reject a NaN
    // that was kept correctly.
    if (a.index() != 1) return a == b;
    return std::bit_cast<uint32_t>(std::get<float>(a)) ==
           std::bit_cast<uint32_t>(std::get<float>(b));
}

// A variant holds one alternative at a time, so exactly one of the three get_if calls yields a
// pointer and one typed setter runs.
void set(PrefsStore& store, const std::string& key, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) store.set_int(key, *i);
    if (const float* f = std::get_if<float>(&value)) store.set_float(key, *f);
    if (const std::string* s = std::get_if<std::string>(&value)) store.set_string(key, *s);
}

const std::vector<std::pair<std::string, PrefValue>>& sample_values() {
    using L = std::numeric_limits<float>;
    // Values at the edges of each type, plus keys and strings that break careless SQL or C string
    // handling. Entries with an embedded NUL pass an explicit length, because construction from a
    // bare literal would stop at the NUL: "a\0b" needs 3, "key\0nul" needs 7.
    static const std::vector<std::pair<std::string, PrefValue>> values = {
        {"Coins", 1250},
        {"int_min", std::numeric_limits<int>::min()},
        {"int_max", std::numeric_limits<int>::max()},
        {"Volume", 0.7f},
        {"third", 1.f / 3.f},
        {"neg_zero", -0.f},
        {"tiny", L::denorm_min()},
        {"huge", L::max()},
        {"inf", -L::infinity()},
        {"nan", L::quiet_NaN()},
        {"PlayerName", std::string("Drift \xE2\x98\x85 King")},
        {"empty", std::string()},
        {"with_nul", std::string("a\0b", 3)},
        {"quote", std::string("it's \"quoted\"; DROP TABLE prefs;--")},
        {"'); DELETE FROM prefs;--", 1},
        {std::string("key\0nul", 7), 2},
        {"", std::string("empty key")},
    };
    return values;
}

TEST_F(PrefsStoreTest, ValuesOfEveryTypeSurviveCloseAndReopen) {
    {
        PrefsStore store(file());
        ASSERT_TRUE(store.open());
        for (const auto& [key, value] : sample_values()) set(store, key, value);
    }  // the destructor commits
    prefs_test::LogCapture log;
    PrefsStore store(file());
    ASSERT_TRUE(store.open());
    EXPECT_TRUE(log.errors.empty());
    auto all = store.all();
    // The size check catches what the loop cannot: extra keys in the reopened store that no sample
    // accounts for.
    ASSERT_EQ(all.size(), sample_values().size());
    for (const auto& [key, value] : sample_values()) {
        // Must be an ASSERT, since all.at(key) on the next line throws when the key is missing.
        ASSERT_TRUE(all.count(key)) << key;
        EXPECT_TRUE(same_bits(all.at(key), value)) << key;
    }
}

// Each key is read through all three getters. Only the getter of the stored type returns the
// value; nothing is converted, so the string "7" read as an int gives -1 and not 7.
TEST_F(PrefsStoreTest, ReadingAnotherTypeGivesTheDefault) {
    PrefsStore store(file());
    store.set_int("i", 3);
    store.set_float("f", 2.5f);
    store.set_string("s", "7");

    EXPECT_EQ(store.get_int("i", -1), 3);
    EXPECT_EQ(store.get_float("i", -1.f), -1.f);
    EXPECT_EQ(store.get_string("i", "d"), "d");
    EXPECT_EQ(store.get_float("f", -1.f), 2.5f);
    EXPECT_EQ(store.get_int("f", -1), -1);
    EXPECT_EQ(store.get_string("f", "d"), "d");
    EXPECT_EQ(store.get_string("s", "d"), "7");
    EXPECT_EQ(store.get_int("s", -1), -1);
    EXPECT_EQ(store.get_float("s", -1.f), -1.f);
    EXPECT_EQ(store.get_int("missing"), 0);
    EXPECT_EQ(store.get_float("missing"), 0.f);
    EXPECT_EQ(store.get_string("missing"), "");
    EXPECT_FALSE(store.has_key("missing"));
}

TEST_F(PrefsStoreTest, SettingAnotherTypeReplacesTheValueOnDiskToo) {
    {
        PrefsStore store(file());
        store.set_int("k", 5);
        // This commit puts an int row on disk first, so the later string has to replace the type
        // of an existing row and not just a change that is still in memory.
        store.commit();
        store.set_string("k", "five");
    }
    PrefsStore store(file());
    EXPECT_EQ(store.get_int("k", -1), -1);
    EXPECT_EQ(store.get_string("k"), "five");
}

TEST_F(PrefsStoreTest, DeletesPersist) {
    {
        PrefsStore store(file());
        for (const char* key : {"a", "b", "c"}) store.set_int(key, 1);
        store.commit();
        // "a" has a committed row, so its delete must remove it from the file. "never_there" has
        // none, and deleting it must do no harm.
        store.delete_key("a");
        store.delete_key("never_there");
    }
    {
        PrefsStore store(file());
        EXPECT_FALSE(store.has_key("a"));
        EXPECT_TRUE(store.has_key("b"));
        // Left for the destructor to commit; the store opened next must find no keys.
        store.delete_all();
    }
    PrefsStore store(file());
    EXPECT_TRUE(store.all().empty());
}

// Several changes to the same keys inside one frame: only the last state of each key counts.
TEST_F(PrefsStoreTest, ChangesWithinOneFrameEndAsTheLastOne) {
    {
        PrefsStore store(file());
        for (const char* key : {"old1", "old2", "back"}) store.set_int(key, 1);
        store.commit();

        // Three rows are already on disk here. After the commit old1 and old2 must be gone, while
        // "back" must return as a string although its old row was an int.
        store.delete_all();
        store.set_int("new", 2);         // set after delete_all in the same frame
        store.set_string("back", "re");  // an old key brought back after delete_all
        store.set_int("brief", 3);       // set then deleted: never reaches the file
        store.delete_key("brief");
        store.commit();
    }
    PrefsStore store(file());
    EXPECT_EQ(store.all(),
              (std::map<std::string, PrefValue>{{"back", std::string("re")}, {"new", 2}}));
}

TEST_F(PrefsStoreTest, ChangesReachTheFileOnlyAtCommit) {
    PrefsStore writer(file());
    writer.set_int("score", 10);
    writer.commit();
    writer.set_int("score", 20);
    writer.set_int("extra", 1);
    writer.delete_all();
    writer.set_int("score", 30);
    EXPECT_TRUE(writer.has_pending());
    {
        // A second store on the same path sees only committed data: score is still 10, and neither
        // 20, the delete_all nor the pending 30 shows.
        PrefsStore reader(file());
        EXPECT_EQ(reader.get_int("score"), 10);
        EXPECT_FALSE(reader.has_key("extra"));
    }
    writer.commit();
    EXPECT_FALSE(writer.has_pending());
    PrefsStore reader(file());
    // Of the pending steps only the end state arrives: delete_all drops score 20 and extra, then
    // score is set to 30.
    EXPECT_EQ(reader.all(), (std::map<std::string, PrefValue>{{"score", 30}}));
}

// The engine commits every frame; setting what is already held is not a change to write.
TEST_F(PrefsStoreTest, SettingTheHeldValueLeavesNothingPending) {
    PrefsStore store(file());
    store.set_int("i", 1);
    store.set_float("f", 0.f);
    store.set_string("s", "x");
    store.commit();

    store.set_int("i", 1);
    store.set_float("f", 0.f);
    store.set_string("s", "x");
    // Deleting a key that is not held changes nothing either, so it must not mark the store as
    // pending.
    store.delete_key("missing");
    EXPECT_FALSE(store.has_pending());

    store.set_float("f", -0.f);  // equal as a number, but a different value to keep
    EXPECT_TRUE(store.has_pending());
}

TEST_F(PrefsStoreTest, EmptyPathKeepsValuesInMemoryOnly) {
    prefs_test::LogCapture log;
    PrefsStore store{std::filesystem::path()};
    // open() reports false because no file is behind the store, yet no error is logged: an empty
    // path is a choice, not a failure.
    EXPECT_FALSE(store.open());
    store.set_string("name", "x");
    store.commit();
    // The commit clears the pending state even though nothing is written, and the value stays
    // readable from memory.
    EXPECT_FALSE(store.has_pending());
    EXPECT_EQ(store.get_string("name"), "x");
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(PrefsStoreTest, MissingFoldersAreCreated) {
    // Neither "a" nor "b" exists yet, so opening has to create both levels.
    std::filesystem::path nested = dir_ / "a" / "b" / "prefs.db";
    {
        PrefsStore store(nested);
        ASSERT_TRUE(store.open());
        store.set_int("k", 1);
    }
    EXPECT_EQ(PrefsStore(nested).get_int("k"), 1);
}

// A path that cannot be opened is not a damaged store: nothing is moved, the game runs on.
TEST_F(PrefsStoreTest, UnopenablePathRunsInMemoryWithoutMovingAnything) {
    // A directory standing where the file should be makes the open fail without there being any
    // file content to judge.
    std::filesystem::create_directories(file());
    prefs_test::LogCapture log;
    PrefsStore store(file());
    EXPECT_FALSE(store.open());
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(file()));
    EXPECT_FALSE(std::filesystem::exists(file("prefs.db.damaged")));
    store.set_int("k", 4);
    store.commit();
    EXPECT_EQ(store.get_int("k"), 4);
}

// A store another process holds locked is healthy: it must not be taken for a damaged one.
TEST_F(PrefsStoreTest, LockedStoreIsNotMovedAside) {
    // The table is built by hand with the layout the store expects, type code 0 marking an int. A
    // file made this way uses SQLite's default rollback journal, where an exclusive lock shuts out
    // readers as well as writers.
    exec(file(),
         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
         "INSERT INTO prefs VALUES('Coins', 0, 40)");
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        prefs_test::LogCapture log;
        engine::PrefsLockPatience patience;
        // No waiting for the lock, so the open fails at once instead of slowing the test.
        patience.lock_wait_ms = 0;
        PrefsStore store(file(), patience);
        EXPECT_FALSE(store.open());
        EXPECT_EQ(log.errors.size(), 1u);
        EXPECT_TRUE(store.moved_aside_to().empty());
        EXPECT_FALSE(std::filesystem::exists(file("prefs.db.damaged")));
    }
    // The lock must be released before the last check, which proves that the row survived the
    // failed open.
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(PrefsStore(file()).get_int("Coins"), 40);
}

// A frame whose commit cannot get the write lock keeps its changes for the next frame's commit,
// with one error line for the whole run of failures.
TEST_F(PrefsStoreTest, FailedCommitKeepsChangesAndRetries) {
    PrefsStore store(file());
    store.set_int("Coins", 1);
    store.commit();
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &holder), SQLITE_OK);
    // IMMEDIATE takes the write lock only. The store is already open, so what fails is its
    // commits.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    prefs_test::LogCapture log;
    store.set_int("Coins", 2);
    store.commit();
    store.set_string("Name", "x");
    // A second failure in the same run: the new change joins the one still pending, and the error
    // count stays at one.
    store.commit();
    EXPECT_TRUE(store.has_pending());
    EXPECT_EQ(log.errors.size(), 1u);

    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // With the lock gone, one commit writes the changes of both failed frames, Coins 2 and Name
    // "x".
    store.commit();
    EXPECT_FALSE(store.has_pending());
    PrefsStore reader(file());
    EXPECT_EQ(reader.get_int("Coins"), 2);
    EXPECT_EQ(reader.get_string("Name"), "x");
}

// --- files that are not a valid store -------------------------------------------------------

// A real store with enough rows to fill many pages, then bytes of its b-tree pages overwritten
// while the header stays valid.
void write_corrupted_pages(const std::filesystem::path& p) {
    {
        // The 400 values of 100 bytes come to 40,000 bytes, more than nine pages of 4096. The
        // inner scope closes the store before its file is overwritten.
        PrefsStore store(p);
        for (int i = 0; i < 400; ++i) {
            store.set_string("key" + std::to_string(i), std::string(100, 'v'));
        }
    }
    // Opening with in and out together keeps the existing content; out alone would truncate the
    // file.
    std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
    // Pages count from zero here and page 0, which holds the file header, is skipped. Page 1 is
    // overwritten from byte 4104 (4096 + 8) up to 4303, and page 5 from byte 20488.
    for (int page = 1; page < 6; ++page) {
        f.seekp(page * 4096 + 8);
        f << std::string(200, '\x5a');
    }
}

// One way to produce a bad file. The name also becomes the file name and the trace label, so it
// must be unique and valid in a path. Lambdas used for make cannot capture, as it is a plain
// function pointer.
struct DamageCase {
    const char* name;
    void (*make)(const std::filesystem::path& p);
};

const DamageCase kDamageCases[] = {
    {"garbage",
     [](const std::filesystem::path& p) {
         prefs_test::write_bytes(p, std::string(5000, '\x07') + "not a store");
     }},
    {"text",
     [](const std::filesystem::path& p) { prefs_test::write_bytes(p, "{\"Coins\": 100}\n"); }},
    {"garbage with companions",
     [](const std::filesystem::path& p) {
         // The -wal and -shm names are the ones SQLite uses beside a database, so these have to
         // move together with the main file.
         prefs_test::write_bytes(p, std::string(8192, '\xff'));
         prefs_test::write_bytes(p.string() + "-wal", std::string(100, '\x01'));
         prefs_test::write_bytes(p.string() + "-shm", std::string(100, '\x02'));
     }},
    {"truncated header",
     [](const std::filesystem::path& p) {
         // The length 16 keeps the NUL that ends SQLite's magic string. With 40 more bytes the
         // file is 56 long, short of the 100-byte header.
         prefs_test::write_bytes(p, std::string("SQLite format 3\0", 16) + std::string(40, '\x01'));
     }},
    {"wrong schema",
     [](const std::filesystem::path& p) {
         exec(p, "CREATE TABLE prefs(name TEXT, amount INTEGER); INSERT INTO prefs VALUES('a', 1)");
     }},
    {"prefs is a view",
     [](const std::filesystem::path& p) {
         // The column names match and a SELECT works, but SQLite refuses inserts into a plain
         // view.
         exec(p, "CREATE VIEW prefs AS SELECT 1 AS key, 2 AS type, 3 AS value");
     }},
    // Each of these reads as a store, then loses every write of the next session.
    {"type codes kept as text",
     [](const std::filesystem::path& p) {
         // The TEXT column turns the inserted 0 into the text '0', so the type code no longer
         // comes back as an integer.
         exec(p,
              "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
              "INSERT INTO prefs VALUES('Coins', 0, 5)");
     }},
    {"trigger deletes rows",
     [](const std::filesystem::path& p) {
         exec(p,
              "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
              "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END");
     }},
    {"unique values",
     [](const std::filesystem::path& p) {
         // Two keys could not hold the same value, for example two counters that are both 1.
         exec(p,
              "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
              "CREATE UNIQUE INDEX one_each ON prefs(value)");
     }},
    {"keys without case",
     [](const std::filesystem::path& p) {
         // "Coins" and "coins" would collide as one primary key, though the store treats them as
         // two.
         exec(p,
              "CREATE TABLE prefs(key TEXT COLLATE NOCASE PRIMARY KEY NOT NULL,"
              " type INTEGER NOT NULL, value)");
     }},
    {"corrupted pages", write_corrupted_pages},
};

TEST_F(PrefsStoreTest, DamagedFileIsMovedAsideWithOneErrorAndAFreshStoreStarts) {
    for (const DamageCase& c : kDamageCases) {
        SCOPED_TRACE(c.name);
        std::filesystem::path p = file(std::string(c.name) + ".db");
        c.make(p);
        // Read before the store touches the path, so the file moved aside can be compared byte for
        // byte.
        std::string original = read_bytes(p);
        bool had_wal = std::filesystem::exists(p.string() + "-wal");
        std::filesystem::path aside = p.string() + ".damaged";
        {
            prefs_test::LogCapture log;
            PrefsStore store(p);
            ASSERT_TRUE(store.open());
            EXPECT_EQ(log.errors.size(), 1u);
            EXPECT_EQ(store.moved_aside_to(), aside);
            EXPECT_TRUE(store.all().empty());
            // Committed by the destructor, this shows that the replacement store really accepts
            // writes.
            store.set_int("Coins", 7);
        }
        EXPECT_EQ(read_bytes(aside), original);
        if (had_wal) {
            EXPECT_TRUE(std::filesystem::exists(aside.string() + "-wal"));
            EXPECT_TRUE(std::filesystem::exists(aside.string() + "-shm"));
        }
        // The second open must be silent: a fresh store that was itself taken for damaged would
        // lose the 7 just saved.
        prefs_test::LogCapture log;
        PrefsStore reopened(p);
        EXPECT_TRUE(log.errors.empty());
        EXPECT_TRUE(reopened.moved_aside_to().empty());
        EXPECT_EQ(reopened.get_int("Coins"), 7);
    }
}

TEST_F(PrefsStoreTest, EarlierDamagedFilesAreKept) {
    write_bytes(file("prefs.db.damaged"), "first");
    // Only a companion file of number 2 exists, yet that still makes the number taken. Moving to
    // -2 would pair the new file with a foreign -wal, so the expected name is -3.
    write_bytes(file("prefs.db.damaged-2-wal"), "companion of the second");
    write_bytes(file(), "third garbage file, long enough to be read as a header....... ");
    PrefsStore store(file());
    EXPECT_EQ(store.moved_aside_to(), file("prefs.db.damaged-3"));
    EXPECT_EQ(read_bytes(file("prefs.db.damaged")), "first");
    EXPECT_TRUE(store.open());
}

// Rows a store of ours never writes are skipped, never turned into a wrong value or a crash.
TEST_F(PrefsStoreTest, UnreadableRowsAreSkipped) {
    { PrefsStore store(file()); }
    // The table comes from the store opened and closed just before. Four rows are good, including
    // integer 3 under float code 1. The other seven each fail one way: unknown type code, wrong
    // value type, or out of range, such as 5000000000 for a 32-bit int or 1e300 for a float.
    exec(file(),
         "INSERT INTO prefs VALUES"
         "('good_int', 0, 5), ('good_float', 1, 2.5), ('good_text', 2, 'hi'),"
         "('float_as_int', 1, 3),"
         "('bad_type', 9, 1), ('int_as_text', 0, 'x'), ('int_too_big', 0, 1e12),"
         "('int_out_of_range', 0, 5000000000), ('float_out_of_range', 1, 1e300),"
         "('text_as_blob', 2, x'00ff'), ('type_text', 'zero', 1)");
    prefs_test::LogCapture log;
    PrefsStore store(file());
    EXPECT_TRUE(log.errors.empty());
    // One warning covers all seven skipped rows, and skipping them is not an error.
    EXPECT_EQ(log.warnings.size(), 1u);
    EXPECT_EQ(store.all(), (std::map<std::string, PrefValue>{{"float_as_int", 3.f},
                                                             {"good_float", 2.5f},
                                                             {"good_int", 5},
                                                             {"good_text", std::string("hi")}}));
    store.set_int("bad_type", 1);  // a skipped key can still be written
    // The unreadable row is still in the table, so this commit has to replace a row with the same
    // key and not merely add one.
    store.commit();
    EXPECT_EQ(PrefsStore(file()).get_int("bad_type"), 1);
}

}  // namespace
