#pragma once
// The analytics stand-in. Its dependency check runs on a worker thread and calls its
// continuation there, after it has published the outcome: the ready flag and the status are
// atomics, so the main thread reads them without a lock and sees the flag once the worker has
// set it. Events by name (accepted once the check succeeded) and the engine's own custom
// events with integer parameters (always accepted) are appended, one JSON object per line,
// to analytics.jsonl in the data directory; runs without a data directory keep them in memory.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};

/// "Available", "UnavailableMissing", ...
const char* dependency_status_name(DependencyStatus status);

/// Runs on the worker thread that did the check.
using DependencyContinuation = std::function<void(DependencyStatus)>;

/// The state behind Analytics, one per running engine (inside the services subsystem).
class AnalyticsService {
public:
    /// Lines go to `data_dir`/analytics.jsonl; an empty directory keeps them in memory.
    explicit AnalyticsService(std::filesystem::path data_dir);
    /// Waits for running checks (they are short: a look at the data directory).
    ~AnalyticsService();

    void check_and_fix_dependencies(DependencyContinuation continuation);
    void set_dependency_outcome(std::optional<DependencyStatus> forced) { forced_ = forced; }
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    std::optional<DependencyStatus> status() const;

    bool log_event(std::string_view name);
    void custom_event(std::string_view name, const std::map<std::string, int>& parameters);
    /// Lines kept in memory: a long session writes a few every race, and only the file
    /// needs them all.
    static constexpr std::size_t kKeptLines = 256;
    const std::vector<std::string>& lines() const { return lines_; }
    std::filesystem::path file() const;
    /// Unscaled engine time written with each line.
    std::function<double()> clock;

private:
    DependencyStatus check() const;
    void append(const std::string& line);

    std::filesystem::path data_dir_;
    std::optional<DependencyStatus> forced_;
    std::atomic<bool> ready_{false};
    // -1 while no check has finished, else the status's value.
    std::atomic<int> status_{-1};
    std::mutex workers_mutex_;
    std::vector<std::thread> workers_;
    std::vector<std::string> lines_;
    std::ofstream out_;
    long long sequence_ = 0;
};

/// The running engine's analytics. Main thread, except where a continuation says otherwise.
class Analytics {
public:
    /// Starts the dependency check on a worker thread; `continuation` runs on that thread with
    /// the status, after ready() and status() show it.
    static void check_and_fix_dependencies(DependencyContinuation continuation);
    /// The check succeeded.
    static bool ready();
    /// The last finished check's status; nothing before one finished.
    static std::optional<DependencyStatus> status();
    /// Makes later checks answer `status` (tests); nothing goes back to the real check.
    static void set_dependency_outcome(std::optional<DependencyStatus> status);
    /// The name of the app instance events belong to.
    static std::string default_app_name();

    /// An event by name; dropped (false, with a debug line) until the check succeeded.
    static bool log_event(std::string_view name);
    /// The engine's own event with integer parameters: "level_start" {"level_index": 3}.
    static void custom_event(std::string_view name, const std::map<std::string, int>& parameters);

    /// The lines written in this run, in order: the last AnalyticsService::kKeptLines of them
    /// (the file has every one).
    static std::vector<std::string> lines();
    /// The file lines are appended to (empty without a data directory).
    static std::filesystem::path file();
};

}  // namespace engine
