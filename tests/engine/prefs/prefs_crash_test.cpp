// A writer killed with SIGKILL in the middle of its stream of commits: the file must reopen
// cleanly and hold one whole frame, never a mix of two.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"
#include "prefs_fixture.h"

using engine::PrefsStore;

namespace {

constexpr int kKeys = 10;
constexpr int kRounds = 5;

// Through cat(): GCC 12 at -O3 misreads "k" + std::to_string(i) as an overlapping copy.
std::string key(int i) { return engine::cat("k", i); }

// Every key of a frame holds the frame number, in all three types, and "odd" exists only on odd
// frames, so a torn frame shows as a mismatch or a wrong delete.
void write_frame(PrefsStore& store, int n) {
    for (int i = 0; i < kKeys; ++i) {
        if (i < 6)
            store.set_int(key(i), n);
        else if (i < 8)
            store.set_float(key(i), static_cast<float>(n));
        else
            store.set_string(key(i), std::to_string(n));
    }
    if (n % 2)
        store.set_int("odd", n);
    else
        store.delete_key("odd");
    store.set_int("frame", n);
    store.commit();
}

// Runs in the forked child; never returns. Writes one byte to `ready` after `signal_after`
// frames, then keeps committing until killed (bounded, in case the parent is gone).
[[noreturn]] void run_writer(const std::filesystem::path& file, int ready, int signal_after) {
    PrefsStore store(file);
    if (!store.open()) {
        (void)!write(ready, "e", 1);
        _exit(1);
    }
    int n = store.get_int("frame");
    for (int i = 1; i <= 2'000'000; ++i) {
        write_frame(store, ++n);
        if (i == signal_after && write(ready, "x", 1) != 1) _exit(1);
    }
    _exit(0);
}

// Starts a writer, waits until it has committed `frames` frames and kills it mid-stream.
void kill_writer_after(const std::filesystem::path& file, int frames) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        run_writer(file, fds[1], frames);
    }
    close(fds[1]);
    char signal = 0;
    ssize_t got = read(fds[0], &signal, 1);
    close(fds[0]);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_EQ(got, 1);
    ASSERT_EQ(signal, 'x') << "the writer could not open the store";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

class PrefsCrashTest : public prefs_test::TempDirTest {};

TEST_F(PrefsCrashTest, KilledWriterLeavesWholeFramesOnly) {
    int last_frame = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int frames = 200 + 75 * round;
        kill_writer_after(file(), frames);
        if (HasFatalFailure()) return;

        prefs_test::LogCapture log;
        PrefsStore store(file());
        ASSERT_TRUE(store.open());
        EXPECT_TRUE(log.errors.empty());
        EXPECT_TRUE(store.moved_aside_to().empty());

        int n = store.get_int("frame", -1);
        // Everything committed before the signal is kept.
        EXPECT_GE(n, last_frame + frames);
        for (int i = 0; i < kKeys; ++i) {
            if (i < 6)
                EXPECT_EQ(store.get_int(key(i), -1), n) << key(i);
            else if (i < 8)
                EXPECT_EQ(store.get_float(key(i), -1.f), float(n)) << key(i);
            else
                EXPECT_EQ(store.get_string(key(i)), std::to_string(n)) << key(i);
        }
        EXPECT_EQ(store.has_key("odd"), n % 2 == 1);
        last_frame = n;
    }
}

}  // namespace
