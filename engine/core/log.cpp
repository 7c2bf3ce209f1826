/*
 * Keeps the log level, the error count and the sinks in one state object behind a mutex, and hands
 * accepted lines to the sinks. A write counts and filters under the lock, copies the sink map,
 * then calls the copies in ascending id order once the lock is released. A sink removed meanwhile
 * by another thread may therefore still receive that line.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine::log {
namespace {

struct State {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    int errors = 0;
    int next_id = 1;
    std::map<int, Sink> sinks;
    State() {
        // The names are indexed by the level's value, 0 to 3; write() returns before calling a
        // sink when the level is Off (4).
        sinks[0] = [](LogLevel lvl, std::string_view text) {
            static const char* names[] = {"debug", "info", "warning", "error"};
            std::fprintf(stderr, "[%s] %.*s\n", names[static_cast<int>(lvl)],
                         static_cast<int>(text.size()), text.data());
        };
    }
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void set_level(LogLevel lvl) {
    std::lock_guard lock(state().mutex);
    state().level = lvl;
}

LogLevel level() {
    std::lock_guard lock(state().mutex);
    return state().level;
}

bool parse_level(std::string_view text, LogLevel& out) {
    static const std::pair<std::string_view, LogLevel> names[] = {{"debug", LogLevel::Debug},
                                                                  {"info", LogLevel::Info},
                                                                  {"warning", LogLevel::Warning},
                                                                  {"error", LogLevel::Error},
                                                                  {"off", LogLevel::Off}};
    for (const auto& [name, lvl] : names) {
        if (name == text) {
            out = lvl;
            return true;
        }
    }
    return false;
}

void write(LogLevel lvl, std::string_view text) {
    // Sinks are copied out of the lock so that a sink may log or add sinks itself.
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(state().mutex);
        if (lvl == LogLevel::Error) ++state().errors;
        // Off is above Error, so setting it drops all lines; a line written at Off itself is
        // dropped at any setting.
        if (lvl < state().level || lvl == LogLevel::Off) return;
        sinks = state().sinks;
    }
    for (auto& [id, sink] : sinks) sink(lvl, text);
}

int error_count() {
    std::lock_guard lock(state().mutex);
    return state().errors;
}

void reset_error_count() {
    std::lock_guard lock(state().mutex);
    state().errors = 0;
}

int add_sink(Sink sink) {
    std::lock_guard lock(state().mutex);
    // Ids are not reused, so a stale id cannot remove a newer sink.
    int id = state().next_id++;
    state().sinks[id] = std::move(sink);
    return id;
}

void remove_sink(int id) {
    std::lock_guard lock(state().mutex);
    state().sinks.erase(id);
}

}  // namespace engine::log
