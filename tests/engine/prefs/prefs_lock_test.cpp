// Another process holding the store's lock at exit, and a data directory this process may read
// but not write: saved progress is kept where it can be and its loss is said where it cannot.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/prefs/prefs_store.h"
#include "prefs_fixture.h"

using engine::PrefsLockPatience;
using engine::PrefsStore;

namespace {

// A process that holds the write lock of a store until told to let go. The parent talks to it
// through two pipes, so nothing here waits on a clock.
class LockHolder {
public:
    explicit LockHolder(const std::filesystem::path& file) {
        int to_child[2], to_parent[2];
        if (pipe(to_child) != 0 || pipe(to_parent) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(to_child[1]);
            close(to_parent[0]);
            hold(file, to_child[0], to_parent[1]);
        }
        close(to_child[0]);
        close(to_parent[1]);
        tell_ = to_child[1];
        hear_ = to_parent[0];
        char c = 0;
        locked_ = read(hear_, &c, 1) == 1 && c == 'l';
    }
    ~LockHolder() {
        release();
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }

    bool locked() const { return locked_; }

    /// Commits and closes in the holder; true once it has.
    bool release() {
        if (!locked_) return false;
        locked_ = false;
        char c = 'r';
        return write(tell_, &c, 1) == 1 && read(hear_, &c, 1) == 1 && c == 'd';
    }

private:
    [[noreturn]] static void hold(const std::filesystem::path& file, int in, int out) {
        sqlite3* db = nullptr;
        char c = 'e';
        if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
            c = 'l';
        }
        if (write(out, &c, 1) != 1 || c != 'l') _exit(1);
        if (read(in, &c, 1) != 1) _exit(1);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        c = 'd';
        _exit(write(out, &c, 1) == 1 ? 0 : 1);
    }

    pid_t pid_ = -1;
    int tell_ = -1, hear_ = -1;
    bool locked_ = false;
};

class PrefsLockTest : public prefs_test::TempDirTest {};

// Nothing waits on a clock: the holder is told to let go between two attempts.
PrefsLockPatience impatient(std::function<void(int)> between = {}) {
    return {.lock_wait_ms = 0,
            .frame_wait_ms = 0,
            .final_attempts = 3,
            .between_attempts = std::move(between)};
}

TEST_F(PrefsLockTest, FinalSaveRetriesAStoreLockedByAnotherProcess) {
    int pauses = 0;
    LockHolder* holder = nullptr;
    {
        PrefsStore store(file(), impatient([&](int) {
                             ++pauses;
                             if (holder) {
                                 EXPECT_TRUE(holder->release());
                             }
                         }));
        ASSERT_TRUE(store.open());
        store.set_int("Coins", 300);
        store.set_string("PlayerName", "Dana");
        LockHolder lock(file());
        ASSERT_TRUE(lock.locked());
        holder = &lock;
        prefs_test::LogCapture log;
        store.commit();  // a frame's commit gives up at once and keeps the changes
        EXPECT_TRUE(store.has_pending());
        EXPECT_TRUE(store.save_for_exit());
        EXPECT_EQ(pauses, 1);
        EXPECT_FALSE(store.has_pending());
        holder = nullptr;
    }
    PrefsStore reader(file());
    EXPECT_EQ(reader.get_int("Coins"), 300);
    EXPECT_EQ(reader.get_string("PlayerName"), "Dana");
}

TEST_F(PrefsLockTest, ALockNeverReleasedEndsInOneErrorLine) {
    int pauses = 0;
    PrefsStore store(file(), impatient([&](int) { ++pauses; }));
    store.set_int("Coins", 1);
    store.commit();
    store.set_int("Coins", 2);
    LockHolder lock(file());
    ASSERT_TRUE(lock.locked());
    prefs_test::LogCapture log;
    EXPECT_FALSE(store.save_for_exit());
    EXPECT_FALSE(store.save_for_exit()) << "still unsaved, said once";
    EXPECT_EQ(pauses, 4);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("not saved"), std::string::npos) << log.errors[0];
    ASSERT_TRUE(lock.release());
    EXPECT_TRUE(store.save_for_exit()) << "a later save still gets the changes on disk";
    EXPECT_EQ(PrefsStore(file()).get_int("Coins"), 2);
}

// A store that could not be opened at all keeps the session's keys in memory; the end of the
// session says they were lost instead of passing for saved.
TEST_F(PrefsLockTest, UnopenableStoreReportsTheLostChanges) {
    std::filesystem::create_directories(file());
    prefs_test::LogCapture log;
    PrefsStore store(file());
    store.set_int("Coins", 5);
    store.commit();
    EXPECT_EQ(store.get_int("Coins"), 5);
    EXPECT_FALSE(store.save_for_exit());
    EXPECT_EQ(log.errors.size(), 2u) << "cannot use, then not saved";
    EXPECT_TRUE(PrefsStore(std::filesystem::path()).save_for_exit()) << "memory only by choice";
}

// What the read-only session saw, as bits of the child's exit status.
enum ReadOnlyCheck {
    kKeysLoaded = 1,
    kOneLineSaysSo = 2,
    kKeepsRunning = 4,
    kLossReported = 8,
};

int read_only_session(const std::filesystem::path& file) {
    int seen = 0;
    prefs_test::LogCapture log;
    {
        PrefsStore store(file, impatient());
        if (store.get_int("Coins") == 40 && store.get_string("PlayerName") == "Dana" &&
            store.read_only()) {
            seen |= kKeysLoaded;
        }
        if (log.errors.size() == 1 &&
            log.errors[0].find("changes cannot be saved") != std::string::npos) {
            seen |= kOneLineSaysSo;
        }
        store.set_int("Coins", 41);
        store.commit();
        store.commit();
        if (store.get_int("Coins") == 41 && log.errors.size() == 1) seen |= kKeepsRunning;
        if (!store.save_for_exit() && log.errors.size() == 2) seen |= kLossReported;
    }
    return seen;
}

// Runs `session` as a user who may read but not write `dir`: the directory is made read-only,
// and a root run (which ignores permission bits) drops to an unprivileged user in a child.
int in_read_only_dir(const std::filesystem::path& dir, const std::function<int()>& session) {
    chmod(dir.c_str(), 0555);
    pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(255);
        _exit(session());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    chmod(dir.c_str(), 0755);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The store file itself may be writable or not; its directory is not, so neither are the -wal
// and -shm companions.
TEST_F(PrefsLockTest, ReadOnlyDataDirectoryLoadsTheKeysAndKeepsRunning) {
    {
        PrefsStore store(file());
        store.set_int("Coins", 40);
        store.set_string("PlayerName", "Dana");
    }
    const std::string before = prefs_test::read_bytes(file());
    for (mode_t mode : {0644, 0666}) {
        SCOPED_TRACE(mode);
        chmod(file().c_str(), mode);
        const int seen = in_read_only_dir(dir_, [&] { return read_only_session(file()); });
        if (seen == 255) GTEST_SKIP() << "cannot drop to an unprivileged user here";
        EXPECT_TRUE(seen & kKeysLoaded);
        EXPECT_TRUE(seen & kOneLineSaysSo);
        EXPECT_TRUE(seen & kKeepsRunning);
        EXPECT_TRUE(seen & kLossReported);
        EXPECT_EQ(prefs_test::read_bytes(file()), before);
        EXPECT_FALSE(std::filesystem::exists(file().string() + ".damaged"));
    }
    EXPECT_EQ(PrefsStore(file()).get_int("Coins"), 40);
}

}  // namespace
