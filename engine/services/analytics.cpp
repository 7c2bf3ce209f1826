/*
 * Records analytics events as JSON lines in memory and, when there is a data directory, in a file.
 * A dependency check on a worker thread publishes its result through atomics, and named events are
 * refused until that result is Available; custom events skip this gate. Both kinds share one
 * sequence counter and one append path. The static Analytics functions forward to the service
 * inside the current ServicesSubsystem.
 */
#include "engine/services/analytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/services/services_subsystem.h"

namespace engine {
namespace {

constexpr const char* kFileName = "analytics.jsonl";

// Logs a warning naming the call when no subsystem exists. Plain getters such as
// Analytics::ready() look the subsystem up themselves, so polling them stays silent.
AnalyticsService* service(const char* what) {
    auto* s = ServicesSubsystem::current();
    if (!s) {
        log::warning(cat("analytics: ", what, " without the services installed"));
        return nullptr;
    }
    return &s->analytics();
}

}  // namespace

const char* dependency_status_name(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableOther: break;
    }
    return "UnavailableOther";
}

AnalyticsService::AnalyticsService(std::filesystem::path data_dir)
    : data_dir_(std::move(data_dir)) {}

AnalyticsService::~AnalyticsService() {
    std::lock_guard lock(workers_mutex_);
    // Workers use this object through their captured pointer, so they must finish before its
    // members go. Destroying a thread that is still joinable would also end the program.
    for (auto& w : workers_) w.join();
}

// What the stand-in depends on is a place to write its events: the data directory must take
// them. A run without a data directory keeps them in memory and needs nothing.
DependencyStatus AnalyticsService::check() const {
    if (data_dir_.empty()) return DependencyStatus::Available;
    std::error_code ec;
    std::filesystem::create_directories(data_dir_, ec);
    // Opening in append mode creates a missing file but leaves existing lines intact. An error
    // from creating the directory needs no check of its own, since this open then fails as well.
    std::ofstream probe(data_dir_ / kFileName, std::ios::app);
    return probe ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
}

void AnalyticsService::check_and_fix_dependencies(DependencyContinuation continuation) {
    // The forced outcome is read here, on the main thread, and handed to the worker.
    const std::optional<DependencyStatus> forced = forced_;
    std::lock_guard lock(workers_mutex_);
    workers_.emplace_back([this, forced, continuation = std::move(continuation)] {
        const DependencyStatus status = forced ? *forced : check();
        // The status is stored before the ready flag, so a thread that sees ready() return true
        // also finds a status. The continuation comes last and can rely on both.
        status_.store(static_cast<int>(status), std::memory_order_release);
        ready_.store(status == DependencyStatus::Available, std::memory_order_release);
        if (continuation) continuation(status);
    });
}

std::optional<DependencyStatus> AnalyticsService::status() const {
    const int s = status_.load(std::memory_order_acquire);
    // The enum's values start at 0, so a negative number can only be the initial -1.
    if (s < 0) return std::nullopt;
    return static_cast<DependencyStatus>(s);
}

std::filesystem::path AnalyticsService::file() const {
    return data_dir_.empty() ? std::filesystem::path{} : data_dir_ / kFileName;
}

void AnalyticsService::append(const std::string& line) {
    // Drops the oldest line before adding, so memory never holds more than kKeptLines: the 257th
    // line pushes out the first.
    if (lines_.size() >= kKeptLines) lines_.erase(lines_.begin());
    lines_.push_back(line);
    if (data_dir_.empty()) return;
    // The file is opened with the first line and then stays open. If opening fails the stream
    // remains closed, so the next line tries again; the current one is still kept in memory.
    if (!out_.is_open()) out_.open(file(), std::ios::app);
    if (!out_) {
        log::warning("analytics: cannot write " + file().string());
        return;
    }
    out_ << line << '\n';
    // Flushing after each line hands it to the system at once, so an abrupt end of the process
    // does not lose lines already written.
    out_.flush();
}

bool AnalyticsService::log_event(std::string_view name) {
    // Returns before the sequence number is raised, so dropped events leave no gaps in "seq".
    if (!ready()) {
        log::debug(cat("analytics: not ready, event ", name, " dropped"));
        return false;
    }
    // nlohmann::json sorts object keys, so the written line has name, seq, time, type, whatever
    // the order here. Without a clock the time is 0.
    nlohmann::json j{{"seq", ++sequence_},
                     {"time", clock ? clock() : 0.0},
                     {"type", "event"},
                     {"name", std::string(name)}};
    append(j.dump());
    return true;
}

void AnalyticsService::custom_event(std::string_view name,
                                    const std::map<std::string, int>& parameters) {
    nlohmann::json j{{"seq", ++sequence_},
                     {"time", clock ? clock() : 0.0},
                     {"type", "custom"},
                     {"name", std::string(name)},
                     {"parameters", parameters}};
    append(j.dump());
}

void Analytics::check_and_fix_dependencies(DependencyContinuation continuation) {
    // Without the services the continuation is never called, so a caller must not wait for it
    // unconditionally.
    if (auto* a = service("check_and_fix_dependencies"))
        a->check_and_fix_dependencies(std::move(continuation));
}

bool Analytics::ready() {
    auto* s = ServicesSubsystem::current();
    return s && s->analytics().ready();
}

std::optional<DependencyStatus> Analytics::status() {
    auto* s = ServicesSubsystem::current();
    return s ? s->analytics().status() : std::nullopt;
}

void Analytics::set_dependency_outcome(std::optional<DependencyStatus> status) {
    if (auto* a = service("set_dependency_outcome")) a->set_dependency_outcome(status);
}

std::string Analytics::default_app_name() { return "[DEFAULT]"; }

bool Analytics::log_event(std::string_view name) {
    auto* a = service("log_event");
    return a && a->log_event(name);
}

void Analytics::custom_event(std::string_view name, const std::map<std::string, int>& parameters) {
    if (auto* a = service("custom_event")) a->custom_event(name, parameters);
}

std::vector<std::string> Analytics::lines() {
    auto* s = ServicesSubsystem::current();
    return s ? s->analytics().lines() : std::vector<std::string>{};
}

std::filesystem::path Analytics::file() {
    auto* s = ServicesSubsystem::current();
    return s ? s->analytics().file() : std::filesystem::path{};
}

}  // namespace engine
