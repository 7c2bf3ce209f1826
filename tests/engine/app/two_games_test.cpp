// Two games started at the same moment on one fresh data directory: neither may end up on
// memory only, and every key each of them set is on disk when both have exited.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "content/register_content.h"
#include "engine/app/app.h"
#include "engine/prefs/prefs_store.h"
#include "tests/support/harness.h"

namespace {

constexpr int kRounds = 10;
constexpr int kKeysPerGame = 4;

// Forks a game that waits for the gate to close, then runs headless and exits with its status.
pid_t start_game(const int gate[2], const std::filesystem::path& data_dir, char name) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    close(gate[1]);
    const int start = gate[0];
    char c = 0;
    if (read(start, &c, 1) != 0) _exit(100);  // released by the close, not by a byte
    std::vector<std::string> args = {"dustdrift",  "--headless",      "--frames",    "60",
                                     "--data-dir", data_dir.string(), "--log-level", "warning"};
    for (int i = 0; i < kKeysPerGame; ++i) {
        args.push_back("--set");
        args.push_back(std::string(1, name) + std::to_string(i) + "=" + std::to_string(i + 1));
    }
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    engine::AppSetup setup;
    setup.register_content = content::register_content;
    setup.first_scene = content::first_scene();
    _exit(engine::run_app(static_cast<int>(argv.size()), argv.data(), setup));
}

int exit_status(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(TwoGames, AtOnceOnOneDataDirectoryBothSaveEveryKey) {
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto dir = test::make_temp_dir("dustdrift-two-games");
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        const pid_t a = start_game(gate, dir, 'A');
        const pid_t b = start_game(gate, dir, 'B');
        close(gate[0]);
        close(gate[1]);  // both start now
        EXPECT_EQ(exit_status(a), 0);
        EXPECT_EQ(exit_status(b), 0);
        const auto keys = engine::PrefsStore(dir / "progress.db").all();
        for (char game : {'A', 'B'}) {
            for (int i = 0; i < kKeysPerGame; ++i) {
                const std::string key = std::string(1, game) + std::to_string(i);
                auto it = keys.find(key);
                ASSERT_NE(it, keys.end()) << key << " was lost";
                EXPECT_EQ(it->second, engine::PrefValue(i + 1)) << key;
            }
        }
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
