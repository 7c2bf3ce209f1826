#pragma once
// Log lines with levels. Every line goes to the installed sinks; the default sink writes to
// stderr. Error lines are counted: a headless run reports them and tests treat an unexpected
// one as a failure.

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

namespace log {

/// Lines below this level are dropped by every sink (error lines are still counted).
void set_level(LogLevel level);
LogLevel level();
/// Parses "debug", "info", "warning", "error", "off"; false when the text is none of them.
bool parse_level(std::string_view text, LogLevel& out);

void write(LogLevel level, std::string_view text);
inline void debug(std::string_view text) { write(LogLevel::Debug, text); }
inline void info(std::string_view text) { write(LogLevel::Info, text); }
inline void warning(std::string_view text) { write(LogLevel::Warning, text); }
inline void error(std::string_view text) { write(LogLevel::Error, text); }

/// Error lines written since start-up (or the last reset).
int error_count();
void reset_error_count();

using Sink = std::function<void(LogLevel, std::string_view)>;
/// Adds a sink; returns an id for remove_sink. The stderr sink is id 0 and can be removed.
int add_sink(Sink sink);
void remove_sink(int id);

}  // namespace log

/// Joins its arguments as a stream would print them: cat("gear ", 3, " of ", 6).
template <class... Args>
std::string cat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

}  // namespace engine
