#include "engine/services/analytics.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "tests/support/harness.h"

namespace {

using engine::Analytics;
using engine::DependencyStatus;

using test::no_content;

constexpr int kFrameBound = 20'000'000;

// The main thread steps frames, reading the engine's ready flag, until the worker has set it;
// then, as the game's start-up does, until the continuation has published its own flag (after
// a plain field, with a release store). Built with -fsanitize=thread this test shows both
// hand-overs are free of data races.
TEST(Analytics, ReadyFlagSetOnTheWorkerIsSeenOnTheMainThread) {
    test::Harness h(no_content());
    const auto main_id = std::this_thread::get_id();
    std::atomic<bool> game_ready{false};
    std::atomic<bool> on_worker{false};
    std::string status_name;  // written by the worker before the release store
    Analytics::check_and_fix_dependencies([&, main_id](DependencyStatus status) {
        on_worker.store(std::this_thread::get_id() != main_id);
        // The engine's flag is already published when the continuation runs.
        EXPECT_TRUE(Analytics::ready());
        status_name = engine::dependency_status_name(status);
        game_ready.store(status == DependencyStatus::Available, std::memory_order_release);
    });
    // The engine's flag is polled while the worker may still be writing it.
    int frames = 0;
    while (!Analytics::ready() && frames < kFrameBound) {
        h.frames(1);
        ++frames;
    }
    ASSERT_TRUE(Analytics::ready());
    while (!game_ready.load(std::memory_order_acquire) && frames < kFrameBound) {
        h.frames(1);
        ++frames;
    }
    ASSERT_TRUE(game_ready.load(std::memory_order_acquire));
    EXPECT_TRUE(on_worker.load());
    EXPECT_EQ(status_name, "Available");
    EXPECT_TRUE(Analytics::ready());
    EXPECT_EQ(Analytics::status(), DependencyStatus::Available);
    EXPECT_TRUE(Analytics::log_event("level_start3"));
}

TEST(Analytics, FailedCheckLeavesEventsOff) {
    test::Harness h(no_content());
    Analytics::set_dependency_outcome(DependencyStatus::UnavailableMissing);
    std::atomic<int> got{-1};
    Analytics::check_and_fix_dependencies(
        [&](DependencyStatus s) { got.store(static_cast<int>(s), std::memory_order_release); });
    for (int i = 0; i < kFrameBound && got.load(std::memory_order_acquire) < 0; ++i) h.frames(1);
    EXPECT_EQ(got.load(), static_cast<int>(DependencyStatus::UnavailableMissing));
    EXPECT_EQ(Analytics::status(), DependencyStatus::UnavailableMissing);
    EXPECT_FALSE(Analytics::ready());
    EXPECT_FALSE(Analytics::log_event("level_start1"));
    EXPECT_TRUE(Analytics::lines().empty());
}

// A data directory that cannot be made (a file stands in its way) fails the real check.
TEST(Analytics, UnwritableDataDirectoryFailsTheCheck) {
    test::Harness h(no_content());
    const auto blocker = h.data_dir() / "blocker";
    std::ofstream(blocker) << "x";
    std::atomic<int> got{-1};
    {
        engine::AnalyticsService service(blocker / "data");
        service.check_and_fix_dependencies(
            [&](DependencyStatus s) { got.store(static_cast<int>(s)); });
    }  // joins the check
    EXPECT_EQ(got.load(), static_cast<int>(DependencyStatus::UnavailablePermission));
}

TEST(Analytics, EventsAreAppendedAsJsonLines) {
    test::Harness h(no_content());
    Analytics::custom_event("level_start", {{"level_index", 3}});
    std::atomic<bool> done{false};
    Analytics::check_and_fix_dependencies([&](DependencyStatus) { done.store(true); });
    for (int i = 0; i < kFrameBound && !done.load(); ++i) h.frames(1);
    ASSERT_TRUE(Analytics::ready());
    h.frames(30);
    Analytics::log_event("level_start\"3\n");
    ASSERT_EQ(Analytics::file(), h.data_dir() / "analytics.jsonl");

    std::ifstream in(Analytics::file());
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["type"], "custom");
    EXPECT_EQ(lines[0]["name"], "level_start");
    EXPECT_EQ(lines[0]["parameters"], (nlohmann::json{{"level_index", 3}}));
    EXPECT_EQ(lines[1]["type"], "event");
    EXPECT_EQ(lines[1]["name"], "level_start\"3\n");
    EXPECT_EQ(lines[1]["seq"], 2);
    EXPECT_GT(lines[1]["time"].get<double>(), lines[0]["time"].get<double>());
    EXPECT_EQ(Analytics::lines().size(), 2u);
}

// A long session keeps only the latest lines in memory; the file keeps them all.
TEST(Analytics, MemoryKeepsTheLatestLinesAndTheFileAll) {
    test::Harness h(no_content());
    std::atomic<bool> done{false};
    Analytics::check_and_fix_dependencies([&](DependencyStatus) { done.store(true); });
    for (int i = 0; i < kFrameBound && !done.load(); ++i) h.frames(1);
    ASSERT_TRUE(Analytics::ready());
    const std::size_t kept = engine::AnalyticsService::kKeptLines;
    for (std::size_t i = 0; i < kept + 10; ++i) Analytics::log_event("e" + std::to_string(i));

    const std::vector<std::string> memory = Analytics::lines();
    ASSERT_EQ(memory.size(), kept);
    EXPECT_EQ(nlohmann::json::parse(memory.front())["name"], "e10");
    EXPECT_EQ(nlohmann::json::parse(memory.back())["name"], "e" + std::to_string(kept + 9));
    std::ifstream in(Analytics::file());
    std::size_t in_file = 0;
    for (std::string line; std::getline(in, line);) ++in_file;
    EXPECT_EQ(in_file, kept + 10);
}

}  // namespace
